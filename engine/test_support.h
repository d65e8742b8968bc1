// Helpers shared by the engine's tests: a reporter that records what a run
// says, temporary files, and files that fail on purpose.
#ifndef TUBRAL_ENGINE_TEST_SUPPORT_H_
#define TUBRAL_ENGINE_TEST_SUPPORT_H_

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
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

/// The names in `dir`, sorted; to check that a run created nothing.
std::vector<std::string> DirectoryEntries(const std::string& dir);

/// Joins lines with CR LF after each: the usual DXF file.
std::string CrLf(const std::vector<std::string>& lines);

/// Joins lines with `end` after each (LF-only, CR-only files).
std::string JoinLines(const std::vector<std::string>& lines, std::string_view end);

/// The outcome of a whole run.
struct RunOutcome {
  std::vector<std::string> lines;  // the result list
  std::string output;              // the output file's bytes
  std::string error;               // ErrorText of the error, empty if none
  ErrorFile error_file = ErrorFile::kNone;  // the file the error concerns
  uint64_t error_line = 0;                  // its line, for a number's error
  bool output_exists = false;      // whether the output file exists afterwards
  std::string out_file_name;       // OutFileName after the run
  std::string input_status, output_status;
  StatusHighlight input_highlight = StatusHighlight::kNormal;
  StatusHighlight output_highlight = StatusHighlight::kNormal;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
};

/// Writes `drawing` to a temporary input file and runs the engine on it into
/// a temporary output file.
RunOutcome RunOn(std::string_view drawing, const RunSettings& settings = RunSettings{});

/// Runs the engine on `state` as the caller set it up. The output is read
/// from the file that state.OutFileName names before the run, if any.
RunOutcome RunWith(ExtractionState& state, const RunSettings& settings);
RunOutcome RunWith(ExtractionState& state, const RunSettings& settings, FileAccess& files);

/// One expected output record, padded by the record rules.
std::string Record(std::string_view label, std::string_view layer, std::string_view x,
                   std::string_view y, std::string_view z, std::string_view trailer = "");

/// Files held in memory. The drawing is handed out in pieces of at most
/// `piece` bytes per Read, and reading fails with `read_error` once
/// `fail_read_after` bytes have been handed out. The output collects in
/// `written` what reached the "disk"; a Write or the Close fails with
/// `write_error` when told to.
class MemoryFiles : public FileAccess {
 public:
  explicit MemoryFiles(std::string drawing) : drawing(std::move(drawing)) {}

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override;

  std::string drawing;
  size_t piece = std::numeric_limits<size_t>::max();
  uint64_t fail_read_after = std::numeric_limits<uint64_t>::max();
  int read_error = 5;
  bool fail_write = false;
  bool fail_close = false;
  int write_error = 101;

  std::string written;
  bool output_created = false;
  bool output_closed = false;
};

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TEST_SUPPORT_H_
