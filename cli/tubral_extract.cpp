// tubral-extract: one extraction run from the shell, for batch work and
// scripts. The result list goes to stdout as the run writes it; errors go
// to stderr with the same text the window's error box shows.
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/decimal_mark.h"
#include "cli/stream_reporter.h"
#include "engine/errors.h"
#include "engine/extraction.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kBadUsage = 2;

// Written whole: a text from the drawing may hold NUL bytes.
void PrintError(std::string_view text) {
  std::fputs("tubral-extract: ", stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

// Prints `text` on stdout; fails when it did not get there.
int PrintOnStdout(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  return kRunFailed;
}

int Run(const tubral::cli::CommandLine& command) {
  // A reader that leaves early (| head) must not cut the output file short:
  // the run finishes, and the lost result list is reported at the end.
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit must end the run with its I/O error, not kill it
  // without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  tubral::ExtractionState state;
  state.InFileName = command.input;
  state.OutFileName = command.output;
  tubral::RunSettings settings = command.settings;
  settings.DecimalMark =
      command.decimal_mark ? *command.decimal_mark : tubral::cli::SystemDecimalMark();
  tubral::cli::StreamReporter reporter(stdout);
  try {
    tubral::ExtractionRun(state, settings, reporter);
  } catch (const std::exception& error) {
    reporter.Finish();
    PrintError(tubral::ErrorText(error));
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

}  // namespace

int main(int argc, char** argv) {
  using Action = tubral::cli::CommandLine::Action;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const tubral::cli::CommandLine command = tubral::cli::ParseCommandLine(args);
  switch (command.action) {
    case Action::kHelp:
      return PrintOnStdout(tubral::cli::UsageText());
    case Action::kVersion:
      return PrintOnStdout("tubral-extract (TUBRAL) " TUBRAL_VERSION "\n");
    case Action::kUsageError: {
      PrintError(command.error);
      std::string_view usage = tubral::cli::UsageText();
      std::fwrite(usage.data(), 1, usage.size(), stderr);
      return kBadUsage;
    }
    case Action::kRun:
      break;
  }
  return Run(command);
}
