// Starting a program from a test, on each platform its own way.
#ifndef TUBRAL_CLI_TEST_PROGRAM_H_
#define TUBRAL_CLI_TEST_PROGRAM_H_

#include <string>
#include <vector>

namespace tubral::cli {

/// Runs `program` with `args` (UTF-8) and waits for it: stdin empty,
/// stdout and stderr into the files named. Where the locale is set per
/// process, the program runs under LC_ALL=`lc_all` with the other locale
/// variables removed; on Windows it has the user's regional settings.
/// Returns the exit status, or -1 when the program did not start or end
/// normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& lc_all, const std::string& stdout_path,
               const std::string& stderr_path);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_TEST_PROGRAM_H_
