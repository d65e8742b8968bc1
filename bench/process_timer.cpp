// Runs one command as a process and prints what it cost: wall time, its own
// CPU time, its peak memory, and the CPU time the rest of the machine used
// meanwhile (all busy time in /proc/stat less the command's own), which
// shows how far other work may have slowed the figures down.
//
//   process_timer [--stdin FILE] [--stdout FILE] [--remove FILE] -- COMMAND ARGS...
//
// --remove deletes FILE before the clock starts (a fresh output per run).
// Prints one line: "RESULT wall_s=... cpu_s=... peak_kib=... other_cpu_s=...
// exit=...". Linux only.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Busy CPU time of the whole machine so far, in seconds: every field of
// the "cpu" line but idle and iowait (guest time is part of user time).
double MachineBusySeconds() {
  std::ifstream stat("/proc/stat");
  std::string name;
  unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0,
                     softirq = 0, steal = 0;
  stat >> name >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
  static const double kTicks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(user + nice + system + irq + softirq + steal) / kTicks;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: process_timer [--stdin FILE] [--stdout FILE] [--remove FILE] -- "
               "COMMAND ARGS...\n");
  std::exit(2);
}

// Opens `path` onto descriptor `target` in the child; exits on failure.
void Redirect(const char* path, int flags, int target) {
  int fd = ::open(path, flags, 0666);
  if (fd < 0 || ::dup2(fd, target) < 0) {
    std::perror(path);
    std::_Exit(127);
  }
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  const char* in = nullptr;
  const char* out = nullptr;
  const char* remove = nullptr;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    if (i + 1 >= argc) Usage();
    if (arg == "--stdin") {
      in = argv[++i];
    } else if (arg == "--stdout") {
      out = argv[++i];
    } else if (arg == "--remove") {
      remove = argv[++i];
    } else {
      Usage();
    }
  }
  if (i + 1 >= argc) Usage();
  char** command = argv + i + 1;
  if (remove != nullptr) ::unlink(remove);

  double busy_start = MachineBusySeconds();
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    if (in != nullptr) Redirect(in, O_RDONLY, 0);
    if (out != nullptr) Redirect(out, O_WRONLY | O_CREAT | O_TRUNC, 1);
    ::execvp(command[0], command);
    std::perror(command[0]);
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      return 1;
    }
  }
  std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  double busy = MachineBusySeconds() - busy_start;
  double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("RESULT wall_s=%.4f cpu_s=%.4f peak_kib=%ld other_cpu_s=%.3f exit=%d\n",
              wall.count(), cpu, usage.ru_maxrss, busy > cpu ? busy - cpu : 0.0, exit_code);
  return 0;
}
