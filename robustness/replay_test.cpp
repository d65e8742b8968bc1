// The fuzzers' seed corpus and every input they once failed on, replayed
// through the same checks, so that each stays fixed in the normal build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/test_support.h"
#include "robustness/number_check.h"
#include "robustness/run_check.h"

namespace tubral::robustness {
namespace {

namespace fs = std::filesystem;

const fs::path kHere = TUBRAL_ROBUSTNESS_DIR;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Calls `check` on every file in the directories; returns how many.
template <typename Check>
int ForEachInput(std::initializer_list<fs::path> dirs, Check check) {
  int count = 0;
  for (const fs::path& dir : dirs) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string bytes = Slurp(entry.path());
      SCOPED_TRACE(entry.path().string());
      check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  return count;
}

TEST(Replay, RunInputsPassEveryCheck) {
  std::string work = testing::MakeTempDir();
  int count = ForEachInput({kHere / "corpus" / "run", kHere / "regressions" / "run"},
                           [&](const uint8_t* data, size_t size) {
                             EXPECT_EQ(CheckRunCase(DecodeRunCase(data, size), work), "");
                           });
  EXPECT_GT(count, 0) << "no run inputs found under " << kHere;
}

TEST(Replay, NumberInputsPassEveryCheck) {
  int count = ForEachInput({kHere / "corpus" / "numbers", kHere / "regressions" / "numbers"},
                           [](const uint8_t* data, size_t size) {
                             EXPECT_EQ(CheckNumberCase(data, size), "");
                           });
  EXPECT_GT(count, 0) << "no number inputs found under " << kHere;
}

}  // namespace
}  // namespace tubral::robustness
