/*
 * Builds the messages of the run's error types and turns system error numbers into InOutError
 * codes. A ConversionError first shows its text as Windows-1252 converted to UTF-8, and ShowTextIn
 * can later rebuild that message through a given DrawingTexts. Errno values and Windows error
 * codes go through separate tables into the shared codes 2, 3, 4, 5 and 101, whose texts IoMessage
 * gives; any other value keeps its own number as "I/O error N".
 */
#include "engine/errors.h"

#include <cerrno>

#include "engine/read/text_encoding.h"
#include "engine/text/drawing_texts.h"

namespace tubral {

namespace {

// The message of a number's text, `shown` as UTF-8.
std::string ConversionMessage(std::string_view shown) {
  std::string message = "'";
  message += shown;
  message += "' is not a valid floating point value";
  return message;
}

// The text as the message shows it by default: its Windows-1252 bytes.
std::string ShownAsWindows1252(std::string_view text) {
  std::string shown;
  AppendDrawingTextAsUtf8(text, false, shown);
  return shown;
}

}  // namespace

// The normalised text is kept so that ShowTextIn can rebuild the message later, once the drawing's
// texts are known.
ConversionError::ConversionError(std::string_view normalized_text)
    : RunError(ConversionMessage(ShownAsWindows1252(normalized_text))),
      normalized_text_(normalized_text) {}

void ConversionError::ShowTextIn(DrawingTexts& texts) {
  std::string shown;
  texts.AppendAsUtf8(normalized_text_, shown);
  // Only the message changes; the file and line the run set stay as they were.
  SetMessage(ConversionMessage(shown));
}

OverflowError::OverflowError() : RunError("Floating point overflow") {}

LongLineError::LongLineError() : RunError("line longer than 64 MiB") {}

OutOfMemoryError::OutOfMemoryError() : RunError("Out of memory") {}

InOutError::InOutError(int code) : RunError(IoMessage(code)), code_(code) {}

InOutError::InOutError(int code, const std::string& message)
    : RunError(message), code_(code) {}

namespace {

// The code for the errno values that have one, else 0.
int MappedCode(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return 101;
    default:
      return 0;
  }
}

}  // namespace

InOutError IoErrorFromErrno(int errno_value) {
  // A code of 0 means no mapping, so the value keeps its own number and gets a message of its own.
  int code = MappedCode(errno_value);
  if (code != 0) return InOutError(code);
  return InOutError(errno_value, "I/O error " + std::to_string(errno_value));
}

InOutError IoErrorFromWindowsError(unsigned long error) {
  // The numbers of winerror.h, so that the table is the same on every
  // platform and tested everywhere.
  constexpr unsigned long kHandleDiskFull = 39;
  constexpr unsigned long kDiskFull = 112;
  // Windows codes 2 to 5 already equal the codes IoMessage names, so they pass through unchanged.
  if (error >= 2 && error <= 5) return InOutError(static_cast<int>(error));
  if (error == kDiskFull || error == kHandleDiskFull) return InOutError(101);
  return InOutError(static_cast<int>(error), "I/O error " + std::to_string(error));
}

std::string IoMessage(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 101:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(code);
  }
}

std::string ErrorText(const std::exception& error) {
  const auto* run_error = dynamic_cast<const RunError*>(&error);
  std::string text = run_error != nullptr ? run_error->message() : error.what();
  // The comparison is unsigned, so UTF-8 bytes (0x80 and above) count as above '.' (0x2E) and get
  // a full stop; '!' (0x21), a blank (0x20) and '-' (0x2D) do not, '/' (0x2F) does. An empty text
  // stays empty.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace tubral
