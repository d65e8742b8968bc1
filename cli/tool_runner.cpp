/*
 * Runs tubral-extract through RunProgram with its output in a fresh temporary folder, and collects
 * its exit status, its stderr and, when captured, its stdout; FilesIn lists a folder's entry names
 * as UTF-8 text.
 */
#include "cli/tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/test_support.h"

namespace tubral::cli::testing {

using tubral::testing::MakeTempDir;
using tubral::testing::PathOf;
using tubral::testing::ReadFile;

Outcome RunTool(const std::vector<std::string>& args, const std::string& lc_all,
                std::string stdout_path, StdoutMode mode) {
  const std::string dir = MakeTempDir();
  // Stdout is read back only when the caller named no file and it is not closed; a named file
  // stays for the caller to read.
  const bool capture = stdout_path.empty() && mode != StdoutMode::kClosed;
  if (capture) stdout_path = dir + "/stdout";
  const std::string stderr_path = dir + "/stderr";
  Outcome outcome;
  outcome.status = RunProgram(TUBRAL_EXTRACT_PATH, args, lc_all, stdout_path, mode, stderr_path);
  EXPECT_NE(outcome.status, -1) << "cannot run " << TUBRAL_EXTRACT_PATH;
  if (capture) outcome.out = ReadFile(stdout_path);
  outcome.err = ReadFile(stderr_path);
  return outcome;
}

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(dir))) {
    // u8string gives the name as UTF-8 whatever the platform's native encoding is.
    const std::u8string name = entry.path().filename().u8string();
    names.insert(std::string(name.begin(), name.end()));
  }
  return names;
}

}  // namespace tubral::cli::testing
