// libFuzzer target: coordinate texts through ParseCoordinate, and values
// through FormatFixed and back, against a plain reading of their rules (see
// CheckNumberCase). A disagreement aborts, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "robustness/number_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = tubral::robustness::CheckNumberCase(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "number check failed: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
