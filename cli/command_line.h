// The command line of tubral-extract: which kinds to extract, how to write
// numbers, and either the two file names or, with --each, the drawings.
#ifndef TUBRAL_CLI_COMMAND_LINE_H_
#define TUBRAL_CLI_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/extraction.h"

namespace tubral::cli {

/// What one command line asks for.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  // The eight kinds and the two digit counts; settings.DecimalMark is not
  // set here (see decimal_mark).
  RunSettings settings;
  // The decimal mark as a Windows-1252 byte; none when the locale decides.
  std::optional<char> decimal_mark;
  std::string input;
  std::string output;
  // Batch mode (--each): the names as given, each a drawing or a folder of
  // drawings, and how their outputs are named and written.
  bool each = false;
  std::vector<std::string> drawings;
  std::string output_dir;  // empty: each output beside its drawing
  bool recursive = false;
  bool overwrite = false;
  bool quiet = false;
  unsigned jobs = 0;  // 0: one per core
  // The first point-file option other than --format written, empty when
  // none: PointFileUsageError judges it once the decimal mark is known.
  std::string_view point_option;
  // For kUsageError: what is wrong, one line without a line end.
  std::string error;
};

/// Reads the arguments that follow the program name. Options and names may
/// come in any order, "--" ends the options, and the last of a repeated
/// option wins. The first --help or --version ends the reading. The batch
/// options need --each, and --each takes no OUTPUT. A bad command line is
/// returned as kUsageError, never thrown; what needs the file system to be
/// judged is left to the batch plan.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

/// The usage text, several lines, each ending in a line feed.
std::string_view UsageText();

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_COMMAND_LINE_H_
