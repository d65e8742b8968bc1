// Helpers shared by the engine's tests: a reporter that records what a run
// says, temporary files, and files that fail on purpose.
#ifndef TUBRAL_ENGINE_TEST_SUPPORT_H_
#define TUBRAL_ENGINE_TEST_SUPPORT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/extraction.h"

namespace tubral::testing {

/// Records everything a run reports.
class RecordingReporter : public RunReporter {
 public:
  void ClearResultList() override { lines.clear(); }
  void AppendResultLine(std::string_view line) override { lines.emplace_back(line); }
  void SetInputStatus(std::string_view text, StatusHighlight highlight) override {
    input_status = text;
    input_highlight = highlight;
  }
  void SetOutputStatus(std::string_view text, StatusHighlight highlight) override {
    output_status = text;
    output_highlight = highlight;
  }
  void ReportProgress(uint64_t bytes_read, uint64_t file_size) override {
    progress.emplace_back(bytes_read, file_size);
  }

  std::vector<std::string> lines;
  std::string input_status, output_status;
  StatusHighlight input_highlight = StatusHighlight::kNormal;
  StatusHighlight output_highlight = StatusHighlight::kNormal;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
};

/// A fresh directory under the test's temporary directory.
std::string MakeTempDir();

/// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::string& path, std::string_view bytes);

/// The whole content of `path`; fails the test when it cannot be read.
std::string ReadFile(const std::string& path);

/// Joins lines with CR LF after each: the usual DXF file.
std::string CrLf(const std::vector<std::string>& lines);

/// The outcome of a whole run on a drawing held in memory.
struct RunOutcome {
  std::vector<std::string> lines;  // the result list
  std::string output;              // the output file's bytes
  std::string error;               // ErrorText of the error, empty if none
};

/// Writes `drawing` to a temporary input file and runs the engine on it into
/// a temporary output file.
RunOutcome RunOn(std::string_view drawing, const RunSettings& settings = RunSettings{});

/// One expected output record, padded by the record rules.
std::string Record(std::string_view label, std::string_view layer, std::string_view x,
                   std::string_view y, std::string_view z, std::string_view trailer = "");

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TEST_SUPPORT_H_
