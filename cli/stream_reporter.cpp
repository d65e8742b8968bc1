/*
 * Writes result lines through a buffer of its own, writing after each line when the stream is a
 * terminal, and keeps the errno of the first failed write, after which all output is dropped.
 * Finish writes what remains, flushes and returns that errno. Statuses only keep the text of the
 * last error.
 */
#include "cli/stream_reporter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tubral::cli {

StreamReporter::StreamReporter(std::FILE* out)
    : out_(out), terminal_(::isatty(fileno(out))), buffer_(new char[kBufferSize]) {}

void StreamReporter::AppendResultLine(std::string_view line) {
  if (write_errno_ != 0) return;
  // The +1 is the line feed each line takes; the buffer is written out first whenever a line would
  // not fit behind what it holds.
  if (used_ + line.size() + 1 > kBufferSize) {
    WriteBuffer();
    // A line longer than the buffer goes out as it stands, not copied.
    if (line.size() + 1 > kBufferSize) {
      Put(line);
      Put("\n");
      return;
    }
  }
  std::memcpy(buffer_.get() + used_, line.data(), line.size());
  used_ += line.size();
  buffer_[used_++] = '\n';
  if (terminal_) WriteBuffer();
}

void StreamReporter::Put(std::string_view bytes) {
  if (write_errno_ != 0) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
    write_errno_ = errno != 0 ? errno : EIO;
  }
}

void StreamReporter::WriteBuffer() {
  Put(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

void StreamReporter::SetInputStatus(std::string_view text, StatusHighlight highlight) {
  Status(text, highlight);
}

void StreamReporter::SetOutputStatus(std::string_view text, StatusHighlight highlight) {
  Status(text, highlight);
}

void StreamReporter::Status(std::string_view text, StatusHighlight highlight) {
  // A normal status only names a chosen file, which the caller knows.
  if (highlight == StatusHighlight::kError) status_error_ = text;
}

int StreamReporter::Finish() {
  WriteBuffer();
  errno = 0;
  // A flush error counts only when no write failed before, so the first cause is the one returned.
  if (std::fflush(out_) != 0 && write_errno_ == 0) write_errno_ = errno != 0 ? errno : EIO;
  return write_errno_;
}

}  // namespace tubral::cli
