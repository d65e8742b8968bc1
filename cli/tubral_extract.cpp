// tubral-extract: extraction runs from the shell, for batch work and
// scripts. The result list goes to stdout as the run writes it; errors go
// to stderr with the same text the window's error box shows, after the
// name of the file they concern.
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/batch_plan.h"
#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/system_decimal_mark.h"
#include "cli/file_identity.h"
#include "cli/point_file_options.h"
#include "cli/run_messages.h"
#include "cli/stop_signals.h"
#include "cli/stream_reporter.h"
#include "cli/terminal.h"
#include "common/file_names.h"
#include "common/standard_streams.h"
#include "engine/numbers/decimal_mark.h"
#include "engine/errors.h"
#include "engine/extraction.h"

namespace {

using tubral::cli::PrintError;

constexpr int kRunFailed = 1;
constexpr int kBadUsage = 2;

// Prints `text` on stdout; fails when it did not get there.
int PrintOnStdout(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  return kRunFailed;
}

// The line that says what is wrong stays in sight: the help is one option
// away, as GNU tools point to it.
int BadUsage(std::string_view error) {
  PrintError(error);
  std::fputs("Try 'tubral-extract --help' for more information.\n", stderr);
  return kBadUsage;
}

tubral::RunSettings SettingsOf(const tubral::cli::CommandLine& command) {
  tubral::RunSettings settings = command.settings;
  if (command.decimal_mark) {
    settings.DecimalMark = *command.decimal_mark;
    return settings;
  }
  char16_t refused = 0;
  settings.DecimalMark = tubral::cli::SystemDecimalMark(refused);
  if (refused != 0) {
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(refused));
    PrintError(std::string("the decimal mark of the locale, U+") + code + ", cannot be " +
               std::string(tubral::kUnusableMarks) + "; the point is taken");
  }
  return settings;
}

int RunOne(const tubral::cli::CommandLine& command, const tubral::RunSettings& settings) {
  // The result list written into the output file or into the drawing, or
  // records into the result list: refused before anything is touched.
  for (const std::string& name : {command.input, command.output}) {
    if (tubral::cli::IsStandardOutputOrError(name)) {
      PrintError(tubral::NativeSeparators(name) + ": " + tubral::ErrorText(tubral::InOutError(32)));
      return kRunFailed;
    }
  }
  tubral::ExtractionState state;
  state.InFileName = command.input;
  state.OutFileName = command.output;
  tubral::cli::StreamReporter reporter(stdout);
  try {
    tubral::ExtractionRun(state, settings, reporter);
  } catch (const std::exception& error) {
    reporter.Finish();
    PrintError(tubral::cli::RunErrorMessage(error, command.input, command.output));
    return kRunFailed;
  }
  int stdout_errno = reporter.Finish();
  if (!reporter.status_error().empty()) {
    PrintError(reporter.status_error());
    return kRunFailed;
  }
  if (stdout_errno != 0) {
    PrintError("standard output: " + tubral::ErrorText(tubral::IoErrorFromErrno(stdout_errno)));
    return kRunFailed;
  }
  return 0;
}

int RunEach(const tubral::cli::CommandLine& command, const tubral::RunSettings& run_settings,
            tubral::cli::StopSignals& stops) {
  const tubral::cli::BatchPlan plan =
      tubral::cli::PlanBatch(command, [&stops] { return stops.signal() != 0; });
  // A stop signal in planning is reported as a stop of the batch.
  if (!plan.usage_error.empty() && stops.signal() == 0) return BadUsage(plan.usage_error);
  tubral::cli::BatchSettings settings;
  settings.run = run_settings;
  settings.jobs = command.jobs != 0 ? command.jobs : std::max(1u, std::thread::hardware_concurrency());
  settings.quiet = command.quiet;
  settings.overwrite = command.overwrite;
  settings.progress = !command.quiet && tubral::cli::IsTerminal(stderr);
  return tubral::cli::RunBatch(plan, settings, stops);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else, so that a batch stopped at any moment, in its
  // start-up and planning too, reports the stop.
  tubral::cli::StopSignals stops;
  tubral::OpenClosedStandardStreams();
  // A reader that leaves early (| head) must not cut an output file short:
  // the runs finish, and the lost result list is reported at the end. A
  // file-size limit must end a run with its I/O error, not kill it without
  // a word.
  tubral::cli::KeepRunningOnWriteErrors();
  using Action = tubral::cli::CommandLine::Action;
  tubral::cli::PrepareConsole();
  const std::vector<std::string> arg_texts = tubral::cli::ProgramArguments(argc, argv);
  const std::vector<std::string_view> args(arg_texts.begin(), arg_texts.end());
  const tubral::cli::CommandLine command = tubral::cli::ParseCommandLine(args);
  // Anything but a batch leaves the signals to the system, as before they
  // were taken over: one that came meanwhile acts now.
  if (command.action != Action::kRun || !command.each) {
    if (const int number = stops.End()) tubral::cli::RaiseAgain(number);
  }
  switch (command.action) {
    case Action::kHelp:
      return PrintOnStdout(tubral::cli::UsageText());
    case Action::kVersion:
      return PrintOnStdout("tubral-extract (TUBRAL) " TUBRAL_VERSION "\n");
    case Action::kUsageError:
      return BadUsage(command.error);
    case Action::kRun:
      break;
  }
  tubral::RunSettings settings;
  try {
    settings = SettingsOf(command);
  } catch (const tubral::cli::SystemLocaleError& error) {
    PrintError(error.what());
    return kRunFailed;
  }
  // Judged with the decimal mark, which may be the locale's.
  if (std::string error = tubral::cli::PointFileUsageError(settings, command.point_option);
      !error.empty()) {
    return BadUsage(error);
  }
  return command.each ? RunEach(command, settings, stops) : RunOne(command, settings);
}
