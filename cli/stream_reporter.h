// A RunReporter for the command line: the result list goes to a stream as
// the run appends it, through one buffer of the reporter's own, which is
// written out whole when full (at every line when the stream is a
// terminal, so that a user sees the run go on). The status messages are
// kept for the caller.
#ifndef TUBRAL_CLI_STREAM_REPORTER_H_
#define TUBRAL_CLI_STREAM_REPORTER_H_

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/run_reporter.h"

namespace tubral::cli {

class StreamReporter : public RunReporter {
 public:
  static constexpr size_t kBufferSize = 64 * 1024;

  /// Writes result lines to `out`, which must outlive the reporter.
  explicit StreamReporter(std::FILE* out);

  /// A run clears its list only before its first line, so there is
  /// nothing printed to take back.
  void ClearResultList() override {}
  /// Prints the line and a line feed (into the buffer). After a failed
  /// write nothing more is printed; the run itself goes on, because its
  /// output file matters more.
  void AppendResultLine(std::string_view line) override;
  void SetInputStatus(std::string_view text, StatusHighlight highlight) override;
  void SetOutputStatus(std::string_view text, StatusHighlight highlight) override;

  /// The last status message set with the error highlight; empty if none.
  const std::string& status_error() const { return status_error_; }

  /// Writes out the buffer and flushes the stream. Returns the errno of the
  /// first failed write, 0 when every line reached it.
  int Finish();

 private:
  void Status(std::string_view text, StatusHighlight highlight);
  // Writes `bytes` to the stream, noting the first failure.
  void Put(std::string_view bytes);
  void WriteBuffer();

  std::FILE* out_;
  bool terminal_;
  std::unique_ptr<char[]> buffer_;  // kBufferSize bytes
  size_t used_ = 0;
  std::string status_error_;
  int write_errno_ = 0;
};

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_STREAM_REPORTER_H_
