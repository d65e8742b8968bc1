#include "cli/tool_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "engine/test_support.h"

extern char** environ;

namespace tubral::cli::testing {

using tubral::testing::MakeTempDir;
using tubral::testing::ReadFile;

Outcome RunTool(const std::vector<std::string>& args, const std::string& lc_all,
                std::string stdout_path, StdoutMode mode) {
  const std::string dir = MakeTempDir();
  const bool capture = stdout_path.empty() && mode != StdoutMode::kClosed;
  if (capture) stdout_path = dir + "/stdout";
  const std::string stderr_path = dir + "/stderr";

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view var = *e;
    if (var.substr(0, 3) != "LC_" && var.substr(0, 5) != "LANG=" &&
        var.substr(0, 9) != "LANGUAGE=") {
      env.emplace_back(var);
    }
  }
  env.push_back("LC_ALL=" + lc_all);
  std::vector<std::string> argv_text = {TUBRAL_EXTRACT_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& a : argv_text) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (mode == StdoutMode::kClosed) {
    posix_spawn_file_actions_addclose(&actions, 0);
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int flags = mode == StdoutMode::kAppend ? O_WRONLY | O_CREAT | O_APPEND
                                                  : O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), flags, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
  Outcome outcome;
  int wait_status = 0;
  if (spawned == 0 && waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status)) {
    outcome.status = WEXITSTATUS(wait_status);
  }
  if (capture) outcome.out = ReadFile(stdout_path);
  outcome.err = ReadFile(stderr_path);
  return outcome;
}

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename());
  return names;
}

}  // namespace tubral::cli::testing
