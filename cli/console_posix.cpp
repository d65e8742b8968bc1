/*
 * Arguments are copied byte for byte from argv, and only the write-error signals need setting up.
 */
#include <csignal>

#include "cli/console.h"

namespace tubral::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void PrepareConsole() {}

void KeepRunningOnWriteErrors() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tubral::cli
