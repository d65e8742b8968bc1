// How far the reading of a drawing has got, reported every few MB.
#ifndef TUBRAL_ENGINE_READ_PROGRESS_H_
#define TUBRAL_ENGINE_READ_PROGRESS_H_

#include <cstddef>
#include <cstdint>

#include "engine/files/file_access.h"
#include "engine/run_reporter.h"

namespace tubral {

/// Counts the bytes read from `file` and hands them to `reporter` (may be
/// null) after the first read, every 4 MB after that, and once at the end.
class ReadProgress {
 public:
  ReadProgress(const InputFile& file, RunReporter* reporter) : file_(file), reporter_(reporter) {}

  /// Counts `n` bytes just read; `at_end` when the file has no more.
  void Count(size_t n, bool at_end) {
    bytes_read_ += n;
    if (!at_end && bytes_read_ < next_report_) return;
    if (reporter_ != nullptr) reporter_->ReportProgress(bytes_read_, file_.Size());
    next_report_ = bytes_read_ + kReportEvery;
  }

 private:
  static constexpr uint64_t kReportEvery = 4 * 1024 * 1024;

  const InputFile& file_;
  RunReporter* reporter_;
  uint64_t bytes_read_ = 0;
  uint64_t next_report_ = 0;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_READ_PROGRESS_H_
