// The temporary files of a batch's outputs, on in-memory files.
#include "cli/staged_output.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/errors.h"
#include "engine/testing/memory_files.h"

namespace tubral::cli {
namespace {

using tubral::testing::MemoryFiles;

TEST(TemporaryName, StandsHiddenBesideItsOutputAndNamesItsWriter) {
  EXPECT_EQ(TemporaryName("out/a.TXT", 3, 4711), "out/.a.TXT.tubral-4711-3");
  EXPECT_EQ(TemporaryName("a.TXT", 0, 1), ".a.TXT.tubral-1-0");
  // Within 255 bytes, cut before a UTF-8 sequence rather than inside it:
  // 1 + 232 + 21 bytes, as one more would be half of the "ü".
  const std::string name = std::string(232, 'x') + "\xC3\xBC" + "y.TXT";
  EXPECT_EQ(TemporaryName("d/" + name, 12, 4294967295),
            "d/." + std::string(232, 'x') + ".tubral-4294967295-12");
}

TEST(StagedFiles, CreatesTheTemporaryFileWhateverTheOutputsName) {
  MemoryFiles files("drawing");
  StagedFiles staged(files, "out/.a.TXT.tubral-1-0");
  auto input = staged.OpenInput("a.dxf");
  auto output = staged.CreateOutput("out/a.TXT", *input);
  output->Write("record", 6);
  EXPECT_TRUE(staged.created());
  EXPECT_EQ(files.names, (std::set<std::string>{"out/.a.TXT.tubral-1-0"}));
  EXPECT_EQ(files.written, "record");
}

// A temporary file of this name was left by an earlier process with this
// process's id: it is removed and made anew.
TEST(StagedFiles, ReplacesATemporaryFileLeftBehind) {
  MemoryFiles files("drawing");
  files.names = {"out/.a.TXT.tubral-1-0"};
  files.written = "stale";
  StagedFiles staged(files, "out/.a.TXT.tubral-1-0");
  auto input = staged.OpenInput("a.dxf");
  staged.CreateOutput("out/a.TXT", *input);
  EXPECT_TRUE(staged.created());
  EXPECT_EQ(files.written, "");
}

TEST(StagedFiles, AFailedCreationIsTheRunsErrorAndCreatesNothing) {
  MemoryFiles files("drawing");
  files.create_error = 101;
  StagedFiles staged(files, "out/.a.TXT.tubral-1-0");
  auto input = staged.OpenInput("a.dxf");
  try {
    staged.CreateOutput("out/a.TXT", *input);
    ADD_FAILURE() << "created";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.code(), 101);
  }
  EXPECT_FALSE(staged.created());
  EXPECT_TRUE(files.names.empty());
}

}  // namespace
}  // namespace tubral::cli
