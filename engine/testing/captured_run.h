// One extraction run with everything it leaves behind captured: what it
// reported, how it ended and the output file it wrote.
#ifndef TUBRAL_ENGINE_TESTING_CAPTURED_RUN_H_
#define TUBRAL_ENGINE_TESTING_CAPTURED_RUN_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/extraction.h"

namespace tubral::testing {

/// How a run ended: normally, with one of the engine's three errors, or
/// with some other exception, which no run may throw.
enum class RunEnd { kNormal, kConversion, kOverflow, kInOut, kForeign };

/// The outcome of a whole run.
struct RunOutcome {
  std::vector<std::string> lines;  // the result list
  std::string output;              // the output file's bytes
  std::string error;               // ErrorText of the error, empty if none
  ErrorFile error_file = ErrorFile::kNone;  // the file the error concerns
  uint64_t error_line = 0;                  // its line, for a number's error
  RunEnd end = RunEnd::kNormal;
  bool output_exists = false;      // whether the output file exists afterwards
  std::string out_file_name;       // OutFileName after the run
  std::string input_status, output_status;
  StatusHighlight input_highlight = StatusHighlight::kNormal;
  StatusHighlight output_highlight = StatusHighlight::kNormal;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
};

/// Runs the engine on `state` as the caller set it up, through `files` or
/// the operating system's files. The output is read from the file that
/// state.OutFileName names before the run, when that is a file on disk
/// afterwards; an in-memory run leaves its output in its fake instead.
RunOutcome RunWith(ExtractionState& state, const RunSettings& settings);
RunOutcome RunWith(ExtractionState& state, const RunSettings& settings, FileAccess& files);

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_CAPTURED_RUN_H_
