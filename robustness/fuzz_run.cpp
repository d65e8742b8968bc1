// libFuzzer target: arbitrary bytes as a drawing through a whole extraction
// run, with the settings taken from the first bytes (see DecodeRunCase).
// Any broken promise of the run aborts, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "robustness/run_check.h"

namespace {

const std::string& WorkDir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/tubral-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    return pattern;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto run_case = tubral::robustness::DecodeRunCase(data, size);
  std::string problem = tubral::robustness::CheckRunCase(run_case, WorkDir());
  if (!problem.empty()) {
    std::fprintf(stderr, "run check failed: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
