// Faults the fuzzers found, each on the smallest drawing that shows it,
// with the outcome the rules give.
#include <gtest/gtest.h>

#include <string>

#include "engine/test_support.h"
#include "robustness/child_process.h"

namespace tubral::robustness {
namespace {

using namespace std::string_literals;
using testing::CrLf;

// A NUL byte is a character like any other in a line, and the conversion
// error names the whole text. Cut at the NUL, the message would read "'1."
// in the error box and on the command line.
const std::string kNulInX = CrLf({"  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8", "0", " 10", "1\0x"s, " 20", "2"});
const std::string kNulMessage = "'1\0x' is not a valid floating point value."s;

TEST(Findings, ConversionErrorKeepsATextWithANulByte) {
  EXPECT_EQ(testing::RunOn(kNulInX).error, kNulMessage);
}

#ifdef TUBRAL_EXTRACT_PATH
// printf's "%.*s" would stop at the NUL whatever the length given.
TEST(Findings, CommandLineShowsATextWithANulByte) {
  std::string dir = testing::MakeTempDir();
  testing::WriteFile(dir + "/in.dxf", kNulInX);
  ProcessResult result =
      RunProcess({TUBRAL_EXTRACT_PATH, "--decimal-mark=.", dir + "/in.dxf", dir + "/out.txt"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "tubral-extract: " + dir + "/in.dxf:10: " + kNulMessage + "\n");
}
#endif

}  // namespace
}  // namespace tubral::robustness
