/*
 * Runs the engine with a recording reporter and turns how the run ended into a RunOutcome. The
 * exception's type picks the RunEnd, and the reporter's lines, statuses and progress are copied
 * after the run, whether it ended normally or not. If OutFileName named a regular file before the
 * run and that file exists afterwards, its bytes are read into the outcome.
 */
#include "engine/testing/captured_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/utf8_paths.h"
#include "engine/testing/recording_reporter.h"

namespace tubral::testing {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void Note(const RunError& error, RunEnd end, RunOutcome& outcome) {
  outcome.error = ErrorText(error);
  outcome.error_file = error.file();
  outcome.error_line = error.line();
  outcome.end = end;
}

}  // namespace

RunOutcome RunWith(ExtractionState& state, const RunSettings& settings) {
  return RunWith(state, settings, SystemFiles());
}

RunOutcome RunWith(ExtractionState& state, const RunSettings& settings, FileAccess& files) {
  // Taken before the run, since the run may rewrite OutFileName.
  std::string out_path = state.OutFileName;
  RecordingReporter reporter;
  RunOutcome outcome;
  try {
    ExtractionRun(state, settings, reporter, files);
  } catch (const ConversionError& error) {
    Note(error, RunEnd::kConversion, outcome);
  } catch (const OverflowError& error) {
    Note(error, RunEnd::kOverflow, outcome);
  } catch (const InOutError& error) {
    Note(error, RunEnd::kInOut, outcome);
  } catch (const RunError& error) {
    Note(error, RunEnd::kForeign, outcome);
  } catch (const std::exception& error) {
    // An exception that is not a RunError has no file or line, so only its text and kForeign are
    // recorded.
    outcome.error = ErrorText(error);
    outcome.end = RunEnd::kForeign;
  }
  outcome.lines = reporter.lines;
  outcome.input_status = reporter.input_status;
  outcome.output_status = reporter.output_status;
  outcome.input_highlight = reporter.input_highlight;
  outcome.output_highlight = reporter.output_highlight;
  outcome.progress = reporter.progress;
  outcome.out_file_name = state.OutFileName;
  std::error_code ignored;
  // Path strings go through PathOf both here and in FileBytes. The error_code form gives false
  // instead of throwing for a missing file.
  if (!out_path.empty() && std::filesystem::is_regular_file(PathOf(out_path), ignored)) {
    outcome.output_exists = true;
    outcome.output = FileBytes(out_path);
  }
  return outcome;
}

}  // namespace tubral::testing
