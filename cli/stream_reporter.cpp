#include "cli/stream_reporter.h"

#include <cerrno>

namespace tubral::cli {

void StreamReporter::AppendResultLine(std::string_view line) {
  if (write_errno_ != 0) return;
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() ||
      std::fputc('\n', out_) == EOF) {
    write_errno_ = errno != 0 ? errno : EIO;
  }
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
  errno = 0;
  if (std::fflush(out_) != 0 && write_errno_ == 0) write_errno_ = errno != 0 ? errno : EIO;
  return write_errno_;
}

}  // namespace tubral::cli
