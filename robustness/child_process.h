// Runs a program, or a piece of the test itself, in a child process under a
// limit on the size of the files it writes.
#ifndef TUBRAL_ROBUSTNESS_CHILD_PROCESS_H_
#define TUBRAL_ROBUSTNESS_CHILD_PROCESS_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tubral::robustness {

struct ProcessResult {
  int exit_code = -1;   // -1 when it did not exit normally
  int term_signal = 0;  // the signal that ended it, else 0
  std::string out, err;
};

/// Runs argv[0] with the arguments behind it, stdout and stderr captured.
/// A `file_size_limit` above 0 becomes its RLIMIT_FSIZE; SIGXFSZ is left at
/// its default, so the program has to cope with the limit by itself.
ProcessResult RunProcess(const std::vector<std::string>& argv, uint64_t file_size_limit = 0);

/// Runs `body` in a forked child whose files may not grow beyond
/// `file_size_limit` bytes, with SIGXFSZ ignored so that writes fail with
/// EFBIG. Returns the string `body` returned, or a note of how it died.
std::string RunForked(uint64_t file_size_limit, const std::function<std::string()>& body);

}  // namespace tubral::robustness

#endif  // TUBRAL_ROBUSTNESS_CHILD_PROCESS_H_
