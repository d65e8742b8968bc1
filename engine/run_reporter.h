// The engine's only way to talk to its caller during a run: the result
// list, a status text for each of the two file names, and how far the
// reading has got. How a front end shows them is its own affair.
#ifndef TUBRAL_ENGINE_RUN_REPORTER_H_
#define TUBRAL_ENGINE_RUN_REPORTER_H_

#include <cstdint>
#include <string_view>

namespace tubral {

/// Whether a status text is plain information or reports a problem.
enum class StatusHighlight { kNormal, kError };

class RunReporter {
 public:
  virtual ~RunReporter() = default;

  /// Empties the result list.
  virtual void ClearResultList() = 0;
  /// Appends one line (UTF-8, no line end) to the result list. The view is
  /// valid only during the call.
  virtual void AppendResultLine(std::string_view line) = 0;
  /// Sets the status of the input's name or of the output's name.
  virtual void SetInputStatus(std::string_view text, StatusHighlight highlight) = 0;
  virtual void SetOutputStatus(std::string_view text, StatusHighlight highlight) = 0;
  /// Bytes of the input read so far and the input's size when it was opened
  /// (a file that grows may report more than its size). Called every few MB
  /// and once at the end of the input; the default ignores it.
  virtual void ReportProgress(uint64_t bytes_read, uint64_t file_size) {
    (void)bytes_read;
    (void)file_size;
  }
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_RUN_REPORTER_H_
