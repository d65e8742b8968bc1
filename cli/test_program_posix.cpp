/*
 * Starts programs for the tests with POSIX calls: each helper that runs one turns the program and
 * its arguments into a null-ended argv, gives the child its standard streams (files, /dev/null or
 * a pseudo-terminal) and reaps it with waitpid. posix_spawn serves where file actions are enough,
 * and fork where the child must do more before exec. The rest mounts a tmpfs, makes named pipes
 * and reads a process's blocked signals from /proc.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <spawn.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include "cli/test_program.h"

extern char** environ;

namespace tubral::cli::testing {
namespace {

// `program` and `args` as an argv, in `storage`.
std::vector<char*> ArgvOf(const std::string& program, const std::vector<std::string>& args,
                          std::vector<std::string>& storage) {
  storage = {program};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once storage has its final size, since growing the vector can move
  // short strings' characters; storage must stay unchanged while the argv is in use.
  for (auto& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& lc_all, const std::string& stdout_path, StdoutMode mode,
               const std::string& stderr_path) {
  std::vector<std::string> env;
  // Every LC_ variable, LC_ALL among them, and LANG and LANGUAGE are dropped, so the one LC_ALL
  // added below alone sets the child's locale.
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view var = *e;
    if (var.substr(0, 3) != "LC_" && var.substr(0, 5) != "LANG=" &&
        var.substr(0, 9) != "LANGUAGE=") {
      env.emplace_back(var);
    }
  }
  env.push_back("LC_ALL=" + lc_all);
  std::vector<std::string> argv_text;
  std::vector<char*> argv = ArgvOf(program, args, argv_text);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With stdin closed too, the child starts with only stderr open.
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
  // argv[0] is used as a path: posix_spawn, unlike posix_spawnp, does not search PATH.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int wait_status = 0;
  // A child ended by a signal fails WIFEXITED and gives -1, as a failed start does.
  if (spawned == 0 && waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status)) {
    return WEXITSTATUS(wait_status);
  }
  return -1;
}

std::optional<std::string> RunOnTerminal(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::string& stdout_path) {
  std::vector<std::string> argv_text;
  std::vector<char*> argv = ArgvOf(program, args, argv_text);
  int terminal = -1;
  // The child's stdin, stdout and stderr become the pseudo-terminal; the parent gets its other
  // side in terminal.
  pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    // Only stdout moves to the file, so what the parent reads is the child's stderr.
    int out = ::open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  EXPECT_GT(pid, 0);
  std::string seen;
  char buffer[4096];
  // The terminal reports an error once the child and its descriptors are gone.
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return seen;
}

std::optional<int> RunUnderMemoryLimit(const std::string& program,
                                       const std::vector<std::string>& args, size_t bytes,
                                       const std::string& stderr_path) {
  std::vector<std::string> argv_text;
  std::vector<char*> argv = ArgvOf(program, args, argv_text);
  // fork, not posix_spawn: the limit must be set in the child before exec so that it holds for the
  // new program.
  pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit limit {};
    // Soft and hard limits alike, so an unprivileged program cannot raise its own.
    limit.rlim_cur = limit.rlim_max = bytes;
    int fd = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_WRONLY);
    // Exit status 126 marks a setup that failed, apart from 127, an exec that failed.
    if (::setrlimit(RLIMIT_AS, &limit) != 0 || fd < 0 || ::dup2(fd, 2) < 0 ||
        ::dup2(null, 1) < 0) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::optional<int> RunAndSignal(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdout_path, const std::string& stderr_path,
                                int signal, const std::function<bool()>& when,
                                std::chrono::milliseconds patience) {
  // Capturing `when` by reference holds, since the call below returns before this one does.
  return RunAndSignal(program, args, stdout_path, stderr_path, signal,
                      std::function<bool(int)>([&when](int) { return when(); }), patience);
}

std::optional<int> RunAndSignal(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdout_path, const std::string& stderr_path,
                                int signal, const std::function<bool(int pid)>& when,
                                std::chrono::milliseconds patience) {
  std::vector<std::string> argv_text;
  std::vector<char*> argv = ArgvOf(program, args, argv_text);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  // This child inherits the parent's environment, locale included, unlike RunProgram's.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A program that ends before `when` ever holds is never signalled and keeps its own status.
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0) return -1;
    if (when(pid)) {
      ::kill(pid, signal);
      // The deadline starts at the signal, so `patience` bounds only the wait for the program to
      // stop.
      const auto deadline = std::chrono::steady_clock::now() + patience;
      pid_t waited;
      while ((waited = ::waitpid(pid, &status, WNOHANG)) == 0 &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // SIGKILL cannot be caught or blocked, so the blocking wait after it returns.
      if (waited == 0) {
        ::kill(pid, SIGKILL);
        waited = ::waitpid(pid, &status, 0);
      }
      if (waited != pid) return -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // As a shell reports it: a program ended by SIGTERM, signal 15, gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string MountSmallFileSystem(const std::string& dir, size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tubral-test", dir.c_str(), "tmpfs", 0, options.c_str()) == 0) return "";
  return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

// MNT_DETACH takes the mount out of the tree at once, even while files in it are open.
void Unmount(const std::string& dir) { ::umount2(dir.c_str(), MNT_DETACH); }

std::optional<bool> BlocksSignal(int pid, int signal) {
  // For a pid with no such file the stream fails, the loop never runs and none is returned.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // "SigBlk:\t0000000000004000": the mask in hex, bit n - 1 for signal n.
    if (line.rfind("SigBlk:", 0) != 0) continue;
    // stoull skips the tab after the seven-character prefix and reads the hex digits.
    const uint64_t mask = std::stoull(line.substr(7), nullptr, 16);
    // Signal 2 tests bit 1: the shift by signal - 1 brings that bit to the bottom.
    return (mask >> (signal - 1) & 1) != 0;
  }
  return std::nullopt;
}

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

}  // namespace tubral::cli::testing
