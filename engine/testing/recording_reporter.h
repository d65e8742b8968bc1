// A reporter that keeps everything a run says, for tests to look at.
#ifndef TUBRAL_ENGINE_TESTING_RECORDING_REPORTER_H_
#define TUBRAL_ENGINE_TESTING_RECORDING_REPORTER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/run_reporter.h"

namespace tubral::testing {

/// Records everything a run reports.
class RecordingReporter : public RunReporter {
 public:
  // Empties only the result lines. Statuses and progress are kept.
  void ClearResultList() override { lines.clear(); }
  // The view is valid only during the call, so the line is copied.
  void AppendResultLine(std::string_view line) override { lines.emplace_back(line); }
  void SetInputStatus(std::string_view text, StatusHighlight highlight) override {
    // Each call replaces the last, so only the latest input status and highlight remain.
    input_status = text;
    input_highlight = highlight;
  }
  void SetOutputStatus(std::string_view text, StatusHighlight highlight) override {
    // Like the input status, only the latest text and highlight are kept.
    output_status = text;
    output_highlight = highlight;
  }
  void ReportProgress(uint64_t bytes_read, uint64_t file_size) override {
    // Every call is kept, in order, so tests can check each report and the final one.
    progress.emplace_back(bytes_read, file_size);
  }

  std::vector<std::string> lines;
  std::string input_status, output_status;
  StatusHighlight input_highlight = StatusHighlight::kNormal;
  StatusHighlight output_highlight = StatusHighlight::kNormal;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
};

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_RECORDING_REPORTER_H_
