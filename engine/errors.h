// The failures a run can end with, and the one text both front ends
// show for any of them.
#ifndef TUBRAL_ENGINE_ERRORS_H_
#define TUBRAL_ENGINE_ERRORS_H_

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tubral {

class DrawingTexts;

/// Which of a run's two files an error concerns.
enum class ErrorFile { kNone, kInput, kOutput };

/// The errors of a run. message() is the whole text, NUL bytes from the
/// drawing included; what() is the same as a C string. The run adds where
/// the error happened, for front ends that name it; the message itself
/// never changes.
class RunError : public std::exception {
 public:
  explicit RunError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }

  /// The file the error concerns; kNone until the run sets it.
  ErrorFile file() const { return file_; }
  /// The line of the drawing a conversion or overflow error is on; 0 when
  /// the error belongs to no line.
  uint64_t line() const { return line_; }
  void SetFile(ErrorFile file) { file_ = file; }
  void SetLine(uint64_t line) { line_ = line; }

 protected:
  void SetMessage(std::string message) { message_ = std::move(message); }

 private:
  std::string message_;
  ErrorFile file_ = ErrorFile::kNone;
  uint64_t line_ = 0;
};

/// A coordinate text that is not a number. what() is
/// "'<text>' is not a valid floating point value" with the text after the
/// decimal mark was normalised, converted from Windows-1252 to UTF-8.
class ConversionError : public RunError {
 public:
  explicit ConversionError(std::string_view normalized_text);

  /// Rebuilds the message with the text read in the drawing's code page.
  void ShowTextIn(DrawingTexts& texts);

 private:
  std::string normalized_text_;
};

/// A coordinate beyond the range of a double. what() is
/// "Floating point overflow".
class OverflowError : public RunError {
 public:
  OverflowError();
};

/// A line of the drawing longer than kLongestLine, which no real drawing
/// has: the run ends there instead of holding a line without end (a file
/// of zeros) until memory runs out. what() is "line longer than 64 MiB".
class LongLineError : public RunError {
 public:
  LongLineError();
};

/// The longest line a run reads.
inline constexpr uint64_t kLongestLine = uint64_t{64} << 20;

/// A failure to open, read, create or write a file. code() is the error's
/// number (2 file not found, 3 invalid name, 4 too many open files, 5 access
/// denied, 32 sharing violation, 101 disk full, otherwise the system's own
/// number); what() is its message ("File not found", ..., "I/O error 32").
class InOutError : public RunError {
 public:
  /// The error of one of the codes above, with its message.
  explicit InOutError(int code);
  /// An error with a message of its own.
  InOutError(int code, const std::string& message);
  int code() const { return code_; }

 private:
  int code_;
};

/// An allocation that failed during a run. what() is "Out of memory"; it
/// concerns neither file.
class OutOfMemoryError : public RunError {
 public:
  OutOfMemoryError();
};

/// The I/O error for a system errno value: ENOENT is 2; ENOTDIR,
/// ENAMETOOLONG and ELOOP 3; EMFILE and ENFILE 4; EACCES, EPERM, EROFS and
/// EISDIR 5; ENOSPC and EDQUOT 101; any other value N is "I/O error N"
/// (so EIO, which is 5 on Linux, is "I/O error 5", not access denied).
InOutError IoErrorFromErrno(int errno_value);

/// The I/O error for a Windows error code (GetLastError()): 2 file not
/// found, 3 path not found, 4 too many open files and 5 access denied keep
/// their codes; ERROR_DISK_FULL (112) and ERROR_HANDLE_DISK_FULL (39) are
/// 101; any other value N, the sharing violation 32 among them, is
/// "I/O error N".
InOutError IoErrorFromWindowsError(unsigned long error);

/// The message of an I/O error code, as what() gives it.
std::string IoMessage(int code);

/// The text the error box and the command line show for an error: its
/// message (RunError::message() for the run's errors, else what()) with a
/// full stop appended when the message's last character has a code above
/// that of the full stop ("File not found" becomes "File not found.", a
/// message ending in "!" or a blank stays as it is).
std::string ErrorText(const std::exception& error);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ERRORS_H_
