// For the end-to-end tests: runs the real tubral-extract in a child process.
#ifndef TUBRAL_CLI_TOOL_RUNNER_H_
#define TUBRAL_CLI_TOOL_RUNNER_H_

#include <set>
#include <string>
#include <vector>

#include "cli/test_program.h"
#include "engine/test_support.h"

namespace tubral::cli::testing {

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out;
  std::string err;
};

/// The null device's name.
inline const std::string kNullDevice = tubral::testing::kOnWindows ? "NUL" : "/dev/null";

/// Runs tubral-extract with `args` under the locale `lc_all`, stdin from
/// the null device, its stdout going to `stdout_path` (a temporary file, read
/// into Outcome::out, when empty).
Outcome RunTool(const std::vector<std::string>& args, const std::string& lc_all = "C",
                std::string stdout_path = "", StdoutMode mode = StdoutMode::kTruncate);

/// The names in `dir`.
std::set<std::string> FilesIn(const std::string& dir);

}  // namespace tubral::cli::testing

#endif  // TUBRAL_CLI_TOOL_RUNNER_H_
