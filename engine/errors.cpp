#include "engine/errors.h"

#include <cerrno>

#include "engine/read/text_encoding.h"
#include "engine/text/drawing_texts.h"

namespace tubral {

namespace {

std::string ConversionMessage(std::string_view normalized_text, bool utf8) {
  std::string message = "'";
  AppendDrawingTextAsUtf8(normalized_text, utf8, message);
  message += "' is not a valid floating point value";
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view normalized_text)
    : RunError(ConversionMessage(normalized_text, false)), normalized_text_(normalized_text) {}

void ConversionError::ShowTextAsUtf8() { SetMessage(ConversionMessage(normalized_text_, true)); }

void ConversionError::ShowTextIn(DrawingTexts& texts) {
  std::string message = "'";
  texts.AppendAsUtf8(normalized_text_, message);
  message += "' is not a valid floating point value";
  SetMessage(std::move(message));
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
  int code = MappedCode(errno_value);
  if (code != 0) return InOutError(code);
  return InOutError(errno_value, "I/O error " + std::to_string(errno_value));
}

InOutError IoErrorFromWindowsError(unsigned long error) {
  // The numbers of winerror.h, so that the table is the same on every
  // platform and tested everywhere.
  constexpr unsigned long kHandleDiskFull = 39;
  constexpr unsigned long kDiskFull = 112;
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
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace tubral
