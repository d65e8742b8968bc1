/*
 * Starts child processes for the robustness tests and collects what they print. RunProcess and
 * RunForked both fork and set the child's file-size limit through LimitFileSize. The parent then
 * closes the pipe write ends, runs Drain until every pipe has ended, and only then calls Wait for
 * the status. RunProcess execs a program with stdout and stderr on two pipes, while RunForked runs
 * a function in the child and sends back the returned string over one pipe.
 */
#include "robustness/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tubral::robustness {
namespace {

void LimitFileSize(uint64_t limit) {
  struct rlimit rl {};
  rl.rlim_cur = rl.rlim_max = static_cast<rlim_t>(limit);
  // Soft and hard limits are both set, so the child cannot raise them again. It is called only in
  // a child, so a failure ends that child with status 126 instead of throwing.
  if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(126);
}

// Reads both pipes (an fd of -1 is none) to their ends, whichever has
// data, so that neither writer blocks on a full pipe.
void Drain(int out_fd, int err_fd, std::string& out, std::string& err) {
  struct pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  // poll ignores a negative fd, so a side passed as -1 counts as already closed and never yields
  // events.
  int open = (out_fd >= 0) + (err_fd >= 0);
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      // A read error other than EINTR also closes that side, so the loop cannot spin on a broken
      // pipe.
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

void Wait(pid_t pid, ProcessResult& result) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.term_signal = WTERMSIG(status);
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, uint64_t file_size_limit) {
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    ::signal(SIGXFSZ, SIG_DFL);
    // A limit of 0 means none here, whereas RunForked always applies its limit.
    if (file_size_limit > 0) LimitFileSize(file_size_limit);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  ProcessResult result;
  // Draining before waiting matters: a child that fills a pipe would block, and waitpid would
  // never return.
  Drain(out_pipe[0], err_pipe[0], result.out, result.err);
  Wait(pid, result);
  return result;
}

std::string RunForked(uint64_t file_size_limit, const std::function<std::string()>& body) {
  int report[2];
  if (::pipe(report) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(report[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(file_size_limit);
    std::string text = body();
    for (size_t done = 0; done < text.size();) {
      ssize_t n = ::write(report[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // Leave without running the parent's exit handlers and test reports.
    ::_exit(0);
  }
  ::close(report[1]);
  ProcessResult result;
  Drain(report[0], -1, result.out, result.err);
  Wait(pid, result);
  // A child ended by a signal keeps exit_code -1, so a SIGSEGV reads as "exit -1, signal 11".
  if (result.exit_code != 0) {
    return "the child died (exit " + std::to_string(result.exit_code) + ", signal " +
           std::to_string(result.term_signal) + ")";
  }
  return result.out;
}

}  // namespace tubral::robustness
