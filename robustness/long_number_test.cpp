// Number texts far longer than the fuzzer tries (it stops at a few KiB),
// through the same check against the plain reading of the grammar: long
// digit runs, where the conversion must still round exactly, and exponents
// whose digits alone would overflow any integer.
#include <gtest/gtest.h>

#include <string>

#include "robustness/number_check.h"

namespace tubral::robustness {
namespace {

std::string Case(const std::string& text) {
  // Mark ".", three places, precision 22: the header of CheckNumberCase.
  std::string bytes = std::string("\x00\x03\x18", 3) + text;
  return CheckNumberCase(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(LongNumbers, AgreeWithThePlainReading) {
  const std::string many(100000, '0');
  const std::string cases[] = {
      "1" + many,                            // overflow from digits alone
      "1" + many + "e-100000",               // 1
      "0." + many + "1e100001",              // 1 again
      "0." + many + "1",                     // underflow to 0
      "2.675" + many + "1",                  // just above 2.675
      "0.1" + std::string(5000, '9'),        // rounds to 0.2
      "1e" + std::string(5000, '9'),         // overflow
      "1e-" + std::string(5000, '9'),        // 0
      "0e" + std::string(5000, '9'),         // 0, not an overflow
      std::string(100000, ' ') + "-7.5" + std::string(100000, ' '),
      "4.9406564584124654" + many + "e-324",  // the smallest denormal
      "1" + many + "x",                      // rejected at the very end
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(Case(text), "") << text.substr(0, 40) << "... (" << text.size() << " bytes)";
  }
}

}  // namespace
}  // namespace tubral::robustness
