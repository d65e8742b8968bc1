/*
 * Checks the errno and Windows error tables, the full-stop rule of ErrorText and the UTF-8 message
 * of ConversionError, each against literal expected texts.
 */
#include "engine/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tubral {
namespace {

TEST(InOutError, MapsSystemErrorsToCodesAndMessages) {
  const struct {
    int errno_value;
    const char* message;
  } cases[] = {
      {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},
      {ENAMETOOLONG, "Invalid filename"}, {ELOOP, "Invalid filename"},
      {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},  {EPERM, "File access denied"},
      {EROFS, "File access denied"},   {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},
#ifdef EDQUOT  // not in every C library (MinGW's has no quotas)
      {EDQUOT, "Disk full"},
#endif
      {EIO, "I/O error 5"} /* EIO is 5 on Linux, a code of its own */,
      {EFBIG, "I/O error 27"},
  };
  // The streamed value names the failing case in the test output.
  for (const auto& c : cases) {
    EXPECT_STREQ(IoErrorFromErrno(c.errno_value).what(), c.message) << c.errno_value;
  }
  // 32 is not a case of IoMessage, so it falls to the default text while code() still gives 32.
  EXPECT_STREQ(InOutError(32).what(), "I/O error 32");
  EXPECT_EQ(InOutError(32).code(), 32);
}

TEST(InOutError, MapsWindowsErrorsToCodesAndMessages) {
  const struct {
    unsigned long error;
    int code;
    const char* message;
  } cases[] = {
      {2, 2, "File not found"},         {3, 3, "Invalid filename"},
      {4, 4, "Too many open files"},    {5, 5, "File access denied"},
      {32, 32, "I/O error 32"} /* the sharing violation */,
      {112, 101, "Disk full"},          {39, 101, "Disk full"},
      {1, 1, "I/O error 1"},            {6, 6, "I/O error 6"},
      {33, 33, "I/O error 33"} /* a locked region */,
      {123, 123, "I/O error 123"} /* a name the file system refuses */,
  };
  // Each case checks both the mapped code (112 and 39 both become 101) and the message, since a
  // value outside the table keeps its number.
  for (const auto& c : cases) {
    const InOutError error = IoErrorFromWindowsError(c.error);
    EXPECT_EQ(error.code(), c.code) << c.error;
    EXPECT_STREQ(error.what(), c.message) << c.error;
  }
}

// Only '/' among these last characters lies above '.', so it alone gets the full stop; a text
// already ending in '.' is left as it is.
TEST(ErrorText, AppendsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorText(InOutError(2)), "File not found.");
  EXPECT_EQ(ErrorText(InOutError(32)), "I/O error 32.");
  EXPECT_EQ(ErrorText(OverflowError()), "Floating point overflow.");
  EXPECT_EQ(ErrorText(std::runtime_error("Fertig !")), "Fertig !");
  EXPECT_EQ(ErrorText(std::runtime_error("Ende ")), "Ende ");
  EXPECT_EQ(ErrorText(std::runtime_error("Ende.")), "Ende.");
  EXPECT_EQ(ErrorText(std::runtime_error("a-")), "a-");
  EXPECT_EQ(ErrorText(std::runtime_error("a/")), "a/.");
}

TEST(ConversionError, ShowsTheTextConvertedToUtf8) {
  EXPECT_STREQ(ConversionError("1,5").what(), "'1,5' is not a valid floating point value");
  // Each input byte is one Windows-1252 character, so the two bytes become a two-byte and a
  // three-byte UTF-8 sequence in the message.
  EXPECT_STREQ(ConversionError("\xE4\x80").what(),
               "'\xC3\xA4\xE2\x82\xAC' is not a valid floating point value");
}

}  // namespace
}  // namespace tubral
