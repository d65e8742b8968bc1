// The run's files: what it refuses to open or create, that its input is
// never its output, and what a failed read or write leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/extraction.h"
#include "engine/test_support.h"
#include "engine/testing/run_drawings.h"

namespace tubral::testing {
namespace {

// The old file holds 5000 bytes; if the run only wrote over it from the start, any of those bytes
// lying past the new output would stay, and the output would no longer equal kWorkedExampleOutput.
TEST(RunFilesTest, AnExistingOutputFileIsEmptiedFirst) {
  const std::string dir = MakeTempDir();
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = dir + "/out.txt";
  WriteFile(state.InFileName, CrLf(kWorkedExample));
  WriteFile(state.OutFileName, std::string(5000, '#'));
  RunOutcome run = RunWith(state, RunSettings{});
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, kWorkedExampleOutput);
}


// A file the run cannot open, set up by `setup` beside the input in.dxf
// and the output out.txt of a fresh directory.
struct UnopenableCase {
  const char* name;
  // Runs after in.dxf is written and before the run; it may change either name in `state` or
  // create files in `dir`, and whatever it creates counts as already there.
  std::function<void(const std::string& dir, ExtractionState&)> setup;
  // The exact error text the run must report.
  std::string error;
};

// The run fails with the case's error before it creates, empties or
// changes any file.
void ExpectRefused(const UnopenableCase& c) {
  SCOPED_TRACE(c.name);
  const std::string drawing = CrLf(kWorkedExample);
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/in.dxf", drawing);
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = dir + "/out.txt";
  c.setup(dir, state);
  // Taken after `setup`, so only a file the run itself creates or removes shows up as a
  // difference.
  const std::vector<std::string> before = DirectoryEntries(dir);
  // Kept before the run so that the name the run reports can be checked against the one it was
  // given, even when it fails.
  const std::string out_name = state.OutFileName;
  RunOutcome run = RunWith(state, RunSettings{});
  EXPECT_EQ(run.error, c.error);
  // Only the heading line: the run stops before it prints anything about the drawing.
  EXPECT_EQ(run.lines, std::vector<std::string>{"Ergebnis :"});
  EXPECT_EQ(DirectoryEntries(dir), before);
  EXPECT_EQ(ReadFile(dir + "/in.dxf"), drawing);
  EXPECT_EQ(run.out_file_name, out_name);
}

TEST(RunFilesTest, FilesThatCannotBeOpened) {
  const UnopenableCase cases[] = {
      {"missing input",
       [](const std::string& dir, ExtractionState& state) {
         // Nothing is created at this name, so the open finds no file at all.
         state.InFileName = dir + "/missing.dxf";
       },
       "File not found."},
      {"input below a plain file",
       [](const std::string& dir, ExtractionState& state) {
         // The path goes through in.dxf, a plain file, as if it were a directory.
         state.InFileName = dir + "/in.dxf/x.dxf";
       },
       "Invalid filename."},
      {"input in a missing directory",
       [](const std::string& dir, ExtractionState& state) {
         // The same missing directory gives a different error text on Windows than elsewhere.
         state.InFileName = dir + "/nowhere/in.dxf";
       },
       kOnWindows ? "Invalid filename." : "File not found."},
      {"a directory as input",
       [](const std::string& dir, ExtractionState& state) {
         // The directory exists, so the name is found, but opening it as a file is refused.
         std::filesystem::create_directory(dir + "/sub");
         state.InFileName = dir + "/sub";
       },
       "File access denied."},
      {"output in a missing directory",
       [](const std::string& dir, ExtractionState& state) {
         state.OutFileName = dir + "/nowhere/out.txt";
       },
       kOnWindows ? "Invalid filename." : "File not found."},
      {"a directory as output",
       [](const std::string& dir, ExtractionState& state) {
         std::filesystem::create_directory(dir + "/sub");
         state.OutFileName = dir + "/sub";
       },
       "File access denied."},
  };
  // Each case runs in a fresh directory of its own, so one case's files cannot change another's
  // result.
  for (const UnopenableCase& c : cases) ExpectRefused(c);
}


TEST(RunFilesTest, NamesThatCannotBeOpenedOnPosix) {
  if (kOnWindows) {
    GTEST_SKIP() << "Windows has its own codes for over-long names, and symbolic links "
                    "need special rights there";
  }
  const UnopenableCase cases[] = {
      {"input name too long",
       [](const std::string& dir, ExtractionState& state) {
         // A single name part of 300 characters is longer than the part length most POSIX file
         // systems allow, so the open fails before any file is looked up.
         state.InFileName = dir + "/" + std::string(300, 'a') + ".dxf";
       },
       "Invalid filename."},
      {"input in a loop of links",
       [](const std::string& dir, ExtractionState& state) {
         // The two links point at each other, so resolving either one never reaches a file and the
         // system gives up.
         std::filesystem::create_symlink(dir + "/loop2", dir + "/loop1");
         std::filesystem::create_symlink(dir + "/loop1", dir + "/loop2");
         state.InFileName = dir + "/loop1";
       },
       "Invalid filename."},
  };
  for (const UnopenableCase& c : cases) ExpectRefused(c);
}


TEST(RunFilesTest, FilesHeldOrProtectedOnWindows) {
  if (!kOnWindows) GTEST_SKIP() << "sharing modes and the read-only attribute are Windows'";
  const UnopenableCase cases[] = {
      {"input held open for writing by another program",
       [](const std::string& dir, ExtractionState&) { HoldForWriting(dir + "/in.dxf"); },
       "I/O error 32."},
      {"output held open for writing by another program",
       [](const std::string& dir, ExtractionState&) {
         // The output must exist before another program can hold it open.
         WriteFile(dir + "/out.txt", "old");
         HoldForWriting(dir + "/out.txt");
       },
       "I/O error 32."},
  };
  for (const UnopenableCase& c : cases) {
    ExpectRefused(c);
    // Lets go of the handles held by this case before the next one begins.
    ReleaseHeldFiles();
  }
}


TEST(RunFilesTest, ReadOnlyOutputOnWindows) {
  if (!kOnWindows) GTEST_SKIP() << "the read-only attribute is Windows'";
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/out.txt", "old");
  // Removing every permission bit is what makes the file read-only on Windows.
  std::filesystem::permissions(PathOf(dir + "/out.txt"), std::filesystem::perms::all,
                               std::filesystem::perm_options::remove);
  // Probes whether a write is still possible; if it is, the refusal cannot be observed and the
  // test is skipped.
  if (std::ofstream(PathOf(dir + "/out.txt"), std::ios::app).good()) {
    GTEST_SKIP() << "this system lets the tests write to read-only files (Wine run by root)";
  }
  // The setup does nothing: out.txt already exists and is read-only.
  ExpectRefused({"read-only output", [](const std::string&, ExtractionState&) {},
                 "File access denied."});
}


// The run refuses `output_name(dir)` as the output of dir/in.dxf before it
// creates or empties anything.
void ExpectInputRefusedAsOutput(const char* name,
                                const std::function<std::string(const std::string&)>& output_name) {
  SCOPED_TRACE(name);
  const std::string drawing = CrLf(kWorkedExample);
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/in.dxf", drawing);
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = output_name(dir);
  // Taken after `output_name` has run, because it may create links that belong to the setup and
  // not to the run.
  const std::vector<std::string> before = DirectoryEntries(dir);
  RunOutcome run = RunWith(state, RunSettings{});
  // The same sharing-violation text on every platform, whatever the output's spelling.
  EXPECT_EQ(run.error, "I/O error 32.");
  EXPECT_EQ(run.lines, std::vector<std::string>{"Ergebnis :"});
  EXPECT_EQ(ReadFile(dir + "/in.dxf"), drawing);
  EXPECT_EQ(DirectoryEntries(dir), before);
  // in.dxf must still be the plain file it was, not replaced by a link.
  EXPECT_FALSE(std::filesystem::is_symlink(dir + "/in.dxf"));
}

TEST(RunFilesTest, TheInputIsNeverTheOutput) {
  ExpectInputRefusedAsOutput("same path", [](const std::string& dir) { return dir + "/in.dxf"; });
  // The same path with an extra "./": a plain comparison of names would miss it.
  ExpectInputRefusedAsOutput("same file, other spelling",
                             [](const std::string& dir) { return dir + "/./in.dxf"; });
  ExpectInputRefusedAsOutput("hard link", [](const std::string& dir) {
    // A hard link is a second name for the very same file, so only comparing the files themselves,
    // not their names, catches it.
    std::filesystem::create_hard_link(dir + "/in.dxf", dir + "/hard.txt");
    return dir + "/hard.txt";
  });
}


TEST(RunFilesTest, TheInputIsNeverTheOutputThroughSymbolicLinks) {
  if (kOnWindows) GTEST_SKIP() << "symbolic links need special rights on Windows";
  ExpectInputRefusedAsOutput("symbolic link", [](const std::string& dir) {
    std::filesystem::create_symlink(dir + "/in.dxf", dir + "/soft.txt");
    return dir + "/soft.txt";
  });
  ExpectInputRefusedAsOutput("through a linked directory", [](const std::string& dir) {
    // The directory links to itself, so again/in.dxf is in.dxf reached through the link.
    std::filesystem::create_directory_symlink(dir, dir + "/again");
    return dir + "/again/in.dxf";
  });
}


TEST(RunFilesTest, TheInputIsNeverTheOutputInWindowsSpellings) {
  if (!kOnWindows) GTEST_SKIP() << "only Windows names are case-blind and take backslashes";
  ExpectInputRefusedAsOutput("other case", [](const std::string& dir) { return dir + "/IN.DXF"; });
  ExpectInputRefusedAsOutput("backslashes and ..", [](const std::string& dir) {
    // The ".." only resolves to `dir` if sub exists, which the next line ensures before the name
    // is used.
    std::string name = dir + "/sub/../in.dxf";
    std::filesystem::create_directory(dir + "/sub");
    // Every separator becomes a backslash, so the name differs from the input's in both its
    // separators and its "..".
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  });
}


TEST(RunFilesTest, NamesWithUmlauts) {
  // The folder and file names are given as UTF-8 byte escapes, so they must pass unchanged through
  // the conversion to the system's names.
  const std::string folder = MakeTempDir() + "/\xC3\x9C" "bersicht";
  std::filesystem::create_directory(PathOf(folder));
  ExtractionState state;
  state.InFileName = folder + "/Stra\xC3\x9F" "e.dxf";
  state.OutFileName = folder + "/Ergebnis \xC3\xA4.txt";
  WriteFile(state.InFileName, CrLf(kWorkedExample));
  RunOutcome run = RunWith(state, RunSettings{});
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.lines, kWorkedExampleResult);
  EXPECT_EQ(run.output, kWorkedExampleOutput);
  // Exactly the two names, byte for byte: neither was mangled, and no other file was left.
  EXPECT_EQ(DirectoryEntries(folder),
            (std::vector<std::string>{"Ergebnis \xC3\xA4.txt", "Stra\xC3\x9F" "e.dxf"}));
}


TEST(RunFilesTest, AFailedLastWriteIsAnErrorAndNotASuccess) {
  // Both a failing write and a failing close must end as an error, not only the first.
  for (bool at_close : {false, true}) {
    SCOPED_TRACE(at_close ? "close fails" : "write fails");
    MemoryFiles files(CrLf(kWorkedExample));
    files.fail_write = !at_close;
    files.fail_close = at_close;
    ExtractionState state;
    state.InFileName = "in.dxf";
    state.OutFileName = "out.txt";
    RunOutcome run = RunWith(state, RunSettings{}, files);
    // Both failures are reported with the same text.
    EXPECT_EQ(run.error, "Disk full.");
    // Everything up to the last progress line, and no summary after it.
    EXPECT_EQ(run.lines, std::vector<std::string>(kWorkedExampleResult.begin(),
                                                  kWorkedExampleResult.begin() + 5));
    // The output's name is still reported, so the user knows which file is incomplete.
    EXPECT_EQ(run.out_file_name, "out.txt");
  }
}


TEST(RunFilesTest, AReadFailureStopsTheRunWithRecordsKept) {
  // Reading fails where line 33 begins, after the circle has been written.
  const std::string drawing = CrLf(kWorkedExample);
  MemoryFiles files(drawing);
  files.fail_read_after = CrLf(Lines(kWorkedExample.begin(), kWorkedExample.begin() + 32)).size();
  // Read error 5 is reported as "File access denied.", as checked below.
  files.read_error = 5;
  ExtractionState state;
  state.InFileName = "in.dxf";
  state.OutFileName = "out.txt";
  RunOutcome run = RunWith(state, RunSettings{}, files);
  EXPECT_EQ(run.error, "File access denied.");
  EXPECT_EQ(run.lines, std::vector<std::string>(kWorkedExampleResult.begin(),
                                                kWorkedExampleResult.begin() + 4));
  // The records written before the failed read stay in the output.
  EXPECT_EQ(files.written, kWorkedExampleOutput);
  // The output is closed even though the run failed.
  EXPECT_TRUE(files.output_closed);
  EXPECT_EQ(run.out_file_name, "out.txt");
}

}  // namespace
}  // namespace tubral::testing
