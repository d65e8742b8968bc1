#include "engine/read/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tubral {
namespace {

TEST(Windows1252ToUtf8, UndefinedBytesBecomeTheControlsOfTheirNumber) {
  struct Case {
    std::string byte;
    std::string utf8;
  };
  const Case cases[] = {
      // The five bytes the code page leaves undefined.
      {"\x81", "\xC2\x81"},
      {"\x8D", "\xC2\x8D"},
      {"\x8F", "\xC2\x8F"},
      {"\x90", "\xC2\x90"},
      {"\x9D", "\xC2\x9D"},
      // Their defined neighbours and the ends of the high half.
      {"\x7F", "\x7F"},
      {"\x80", "\xE2\x82\xAC"},  // U+20AC euro sign
      {"\x82", "\xE2\x80\x9A"},  // U+201A
      {"\x8C", "\xC5\x92"},      // U+0152 OE
      {"\x8E", "\xC5\xBD"},      // U+017D Z with caron
      {"\x91", "\xE2\x80\x98"},  // U+2018
      {"\x9C", "\xC5\x93"},      // U+0153 oe
      {"\x9E", "\xC5\xBE"},      // U+017E z with caron
      {"\x9F", "\xC5\xB8"},      // U+0178 Y with diaeresis
      {"\xA0", "\xC2\xA0"},
      {"\xFC", "\xC3\xBC"},      // u with diaeresis
      {"\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.byte));
    EXPECT_EQ(Windows1252ToUtf8(c.byte), c.utf8);
    // Between ASCII, as inside a text.
    EXPECT_EQ(Windows1252ToUtf8("a" + c.byte + "b"), "a" + c.utf8 + "b");
  }
}

struct Case {
  const char* name;
  std::string utf8;
  std::string windows1252;  // as the output file holds it
  std::string shown;        // as the result list and error texts show it
};

// Texts of a drawing that stores UTF-8, with their bytes written out.
const Case kCases[] = {
    {"ascii", "Layer 0", "Layer 0", "Layer 0"},
    {"umlaut", "B\xC3\xA4ume", "B\xE4ume", "B\xC3\xA4ume"},
    {"sharp s", "Stra\xC3\x9F" "e", "Stra\xDF" "e", "Stra\xC3\x9F" "e"},
    {"euro, from the page's upper controls", "\xE2\x82\xAC 5", "\x80 5", "\xE2\x82\xAC 5"},
    {"undefined byte of the page", "\xC2\x81", "\x81", "\xC2\x81"},
    {"control the page has not", "\xC2\x80", "\\U+0080", "\xC2\x80"},
    {"omega", "\xCE\xA9", "\\U+03A9", "\xCE\xA9"},
    {"emoji", "a\xF0\x9F\x98\x80" "b", "a\\U+1F600b", "a\xF0\x9F\x98\x80" "b"},
    {"six digits", "\xF4\x8F\xBF\xBF", "\\U+10FFFF", "\xF4\x8F\xBF\xBF"},
    // Not UTF-8: copied byte for byte, shown as Windows-1252.
    {"latin-1 umlaut", "B\xE4ume", "B\xE4ume", "B\xC3\xA4ume"},
    {"cut-off sequence", "a\xC3", "a\xC3", "a\xC3\x83"},
    {"lone continuation", "\x80x", "\x80x", "\xE2\x82\xAC" "x"},
    {"overlong slash", "\xC0\xAF", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80",
     "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
    {"valid after invalid", "\xFF\xC3\xBC", "\xFF\xFC", "\xC3\xBF\xC3\xBC"},
};

TEST(Utf8ToWindows1252, ConvertsCharactersAndCopiesInvalidBytes) {
  for (const Case& c : kCases) {
    std::string text = c.utf8;
    ConvertUtf8ToWindows1252(text);
    EXPECT_EQ(text, c.windows1252) << c.name;
  }
}

TEST(Utf8ToWindows1252, ShowsUtf8AsItIsAndInvalidBytesAsWindows1252) {
  for (const Case& c : kCases) {
    std::string shown;
    AppendDrawingTextAsUtf8(c.utf8, true, shown);
    EXPECT_EQ(shown, c.shown) << c.name;
  }
  // A drawing that does not store UTF-8 is shown as Windows-1252 throughout.
  std::string shown;
  AppendDrawingTextAsUtf8("B\xC3\xA4ume", false, shown);
  EXPECT_EQ(shown, "B\xC3\x83\xC2\xA4ume");
}

}  // namespace
}  // namespace tubral
