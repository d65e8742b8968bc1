// End-to-end tests of batch mode (--each): the real executable on folders of
// drawings. stderr goes to a file in every run here, so every exact check of
// it also shows that no progress line is drawn outside a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>

#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/tool_runner.h"
#include "common/file_names.h"
#include "engine/errors.h"
#include "engine/files/file_access.h"
#include "engine/test_support.h"

namespace tubral::cli {
namespace {

using tubral::cli::testing::FilesIn;
using tubral::cli::testing::Outcome;
using tubral::cli::testing::RunTool;
using tubral::testing::CrLf;
using tubral::testing::MakeTempDir;
using tubral::testing::ReadFile;
using tubral::testing::Record;
using tubral::testing::WriteFile;

// A drawing of `count` circles on layer 0 at (k, 2, 3), each ten lines long
// after the four that open ENTITIES, and its list with -k circles.
std::string Circles(int count) {
  std::vector<std::string> lines = {"  0", "SECTION", "  2", "ENTITIES"};
  for (int k = 0; k < count; ++k) {
    lines.insert(lines.end(), {"  0", "CIRCLE", "  8", "0", " 10", std::to_string(k), " 20", "2",
                               " 30", "3"});
  }
  lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
  return CrLf(lines);
}

std::string CirclesList(int count) {
  std::string list = "Ergebnis :\nZeile 4 gelesen: ENTITIES\n";
  for (int k = 0; k < count; ++k) list += "Zeile " + std::to_string(6 + 10 * k) + " gelesen: CIRCLE\n";
  list += "Zeile " + std::to_string(10 * count + 8) + " gelesen: EOF\n";
  if (count > 0) return list + std::to_string(count) + " Kreismittelpunkte ausgegeben.\n";
  return list + std::to_string(10 * count + 8) +
         " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !\n";
}

std::string CircleRecords(int count) {
  std::string records;
  for (int k = 0; k < count; ++k)
    records += Record("Kreiszentrum", "0", std::to_string(k) + ".000", "2.000", "3.000");
  return records;
}

const std::string kTryHelp = "Try 'tubral-extract --help' for more information.\n";

// A name as batch mode shows it: with the platform's separators.
std::string Shown(const std::string& name) { return tubral::NativeSeparators(name); }

std::string Header(const std::string& name, bool first = false) {
  return (first ? "" : "\n") + std::string("==> ") + Shown(name) + " <==\n";
}

// Only the header lines of a batch's stdout.
std::vector<std::string> Headers(const std::string& out) {
  std::vector<std::string> headers;
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    if (line.rfind("==> ", 0) == 0) headers.push_back(line.substr(4, line.size() - 8));
    start = end == std::string::npos ? out.size() : end + 1;
  }
  return headers;
}

TEST(BatchTest, ListsComeWholeInTheOrderOfTheNames) {
  const std::string dir = MakeTempDir();
  // The first drawing takes longest, so later lists wait (beyond the memory
  // limit: the second list is over 256 KiB) until its list is out.
  WriteFile(dir + "/big.dxf", Circles(200000));
  WriteFile(dir + "/mid.dxf", Circles(12000));
  WriteFile(dir + "/none.dxf", Circles(0));
  const std::string expected = Header(dir + "/big.dxf", true) + CirclesList(200000) +
                               Header(dir + "/mid.dxf") + CirclesList(12000) +
                               Header(dir + "/none.dxf") + CirclesList(0);
  for (const char* jobs : {"1", "2", "3"}) {
    SCOPED_TRACE(jobs);
    Outcome run = RunTool({"-k", "circles", "--overwrite", "-j", jobs, "--each", dir + "/big.dxf",
                           dir + "/mid.dxf", dir + "/none.dxf"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << "stdout differs, " << run.out.size() << " bytes";
    EXPECT_EQ(ReadFile(dir + "/mid.TXT"), CircleRecords(12000));
    EXPECT_EQ(ReadFile(dir + "/none.TXT"), "");
    EXPECT_EQ(std::filesystem::file_size(dir + "/big.TXT"), CircleRecords(1).size() * 200000);
  }
}

TEST(BatchTest, FoldersStandForTheirDrawings) {
  const std::string dir = MakeTempDir();
  const std::string plans = dir + "/plans";
  for (const char* folder : {"", "/sub", "/sub/deeper", "/empty", "/.hidden"})
    std::filesystem::create_directory(plans + folder);
  for (const char* name : {"/b.dxf", "/A.DXF", "/c.Dxf", "/notes.txt", "/plan.dxf.bak",
                           "/.old.dxf", "/sub/d.dxf", "/sub/deeper/e.dxf", "/.hidden/f.dxf"})
    WriteFile(plans + name, Circles(1));
  struct FolderCase {
    std::vector<std::string> options;
    std::string name;  // as given, below dir
    std::vector<std::string> drawings;
  };
  const FolderCase cases[] = {
      {{}, "/plans", {"/plans/A.DXF", "/plans/b.dxf", "/plans/c.Dxf"}},
      {{"--recursive"},
       "/plans/",
       {"/plans/A.DXF", "/plans/b.dxf", "/plans/c.Dxf", "/plans/sub/d.dxf",
        "/plans/sub/deeper/e.dxf"}},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-q", "--overwrite", "--each", dir + c.name});
    Outcome quiet = RunTool(args);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    args.erase(args.end() - 4);  // without -q: the headers name the drawings in order
    Outcome run = RunTool(args);
    std::vector<std::string> expected;
    for (const std::string& drawing : c.drawings) {
      expected.push_back(Shown(dir + drawing));
      EXPECT_EQ(ReadFile(dir + drawing.substr(0, drawing.size() - 4) + ".TXT"), CircleRecords(1));
    }
    EXPECT_EQ(Headers(run.out), expected);
  }
  EXPECT_EQ(FilesIn(plans + "/.hidden"), (std::set<std::string>{"f.dxf"}));
  // A folder without drawings is reported, and the others go on.
  Outcome empty = RunTool({"-q", "--overwrite", "--each", plans + "/empty", plans + "/sub/d.dxf"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "tubral-extract: " + Shown(plans + "/empty") + ": no drawings (*.dxf) in this folder\n");
}

TEST(BatchTest, ExistingOutputsAreSkippedUnlessOverwrite) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.dxf", Circles(1));
  WriteFile(dir + "/b.dxf", Circles(2));
  WriteFile(dir + "/b.TXT", "old");
  Outcome skip = RunTool({"-k", "circles", "--each", dir + "/a.dxf", dir + "/b.dxf"});
  EXPECT_EQ(skip.status, 1);
  EXPECT_EQ(skip.out, Header(dir + "/a.dxf", true) + CirclesList(1));
  EXPECT_EQ(skip.err, "tubral-extract: " + Shown(dir + "/b.TXT") + ": exists; " +
                          Shown(dir + "/b.dxf") + " skipped (--overwrite replaces it)\n");
  EXPECT_EQ(ReadFile(dir + "/b.TXT"), "old");
  EXPECT_EQ(ReadFile(dir + "/a.TXT"), CircleRecords(1));

  Outcome overwrite = RunTool({"-q", "--overwrite", "--each", dir + "/a.dxf", dir + "/b.dxf"});
  EXPECT_EQ(overwrite.status, 0);
  EXPECT_EQ(overwrite.err, "");
  EXPECT_EQ(ReadFile(dir + "/b.TXT"), CircleRecords(2));
}

TEST(BatchTest, TwoDrawingsWithOneOutputFailTheSecond) {
  const std::string dir = MakeTempDir();
  for (const char* folder : {"/x", "/y", "/out"}) std::filesystem::create_directory(dir + folder);
  WriteFile(dir + "/x/p.dxf", Circles(1));
  WriteFile(dir + "/y/p.dxf", Circles(3));
  struct SameCase {
    std::vector<std::string> args;
    std::string first, second, output;
  };
  const SameCase cases[] = {
      {{"--output-dir", dir + "/out"}, dir + "/x/p.dxf", dir + "/y/p.dxf", dir + "/out/p.TXT"},
      {{}, dir + "/x/p.dxf", dir + "/x/../x/p.dxf", dir + "/x/p.TXT"},
  };
  for (const SameCase& c : cases) {
    SCOPED_TRACE(c.second);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-q", "-j2", "--each", c.first, c.second});
    Outcome run = RunTool(args);
    EXPECT_EQ(run.status, 1);
    std::string second_output = c.output;
    if (c.args.empty()) second_output = c.second.substr(0, c.second.size() - 4) + ".TXT";
    EXPECT_EQ(run.err, "tubral-extract: " + Shown(c.second) + ": its output " +
                           Shown(second_output) + " is the output of " + Shown(c.first) +
                           " too; nothing written\n");
    EXPECT_EQ(ReadFile(c.output), CircleRecords(1));
    std::filesystem::remove(c.output);
  }
}

TEST(BatchTest, AnErrorEndsOnlyItsDrawing) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.dxf", Circles(1));
  // Its second circle's X is not a number, on line 18.
  WriteFile(dir + "/bad.dxf", CrLf({"  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  8", "0",
                                    " 10", "1", " 20", "2", "  0", "CIRCLE", "  8", "0", " 10", "x",
                                    " 20", "2"}));
  WriteFile(dir + "/c.dxf", Circles(2));
  Outcome run = RunTool({"-k", "circles", "--each", dir + "/a.dxf", dir + "/bad.dxf",
                         dir + "/missing.dxf", dir + "/c.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Header(dir + "/a.dxf", true) + CirclesList(1) + Header(dir + "/bad.dxf") +
                         "Ergebnis :\nZeile 4 gelesen: ENTITIES\nZeile 6 gelesen: CIRCLE\n"
                         "Zeile 14 gelesen: CIRCLE\n" +
                         Header(dir + "/missing.dxf") + "Ergebnis :\n" + Header(dir + "/c.dxf") +
                         CirclesList(2));
  EXPECT_EQ(run.err, "tubral-extract: " + Shown(dir + "/bad.dxf") +
                         ":18: 'x' is not a valid floating point value.\n"
                         "tubral-extract: " + Shown(dir + "/missing.dxf") + ": File not found.\n");
  // A failed run leaves no output, and no temporary file either.
  EXPECT_EQ(ReadFile(dir + "/c.TXT"), CircleRecords(2));
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"a.dxf", "a.TXT", "bad.dxf", "c.dxf", "c.TXT"}));
}

// The system's files, except that the temporary file of an output whose
// name holds `failing` cannot be created, or not renamed over the output,
// as on a full disk or in a folder that refuses it.
class FailingStage : public BatchFileAccess {
 public:
  std::string failing;
  int create_error = 0;
  int rename_error = 0;

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    return SystemFiles().OpenInput(path);
  }
  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override {
    return SystemFiles().CreateOutput(path, input);
  }
  std::unique_ptr<OutputFile> CreateNewFile(const std::string& path) override {
    if (create_error != 0 && path.find(failing) != std::string::npos)
      throw InOutError(create_error);
    return SystemFiles().CreateNewFile(path);
  }
  bool RenameFile(const std::string& from, const std::string& to, bool replace) override {
    if (rename_error != 0 && to.find(failing) != std::string::npos)
      throw InOutError(rename_error);
    return SystemFiles().RenameFile(from, to, replace);
  }
  bool RemoveFile(const std::string& path) override { return SystemFiles().RemoveFile(path); }
  bool RemoveAbandoned(const std::string& path, uint64_t writer) override {
    return SystemFiles().RemoveAbandoned(path, writer);
  }
  uint64_t ThisProcessId() override { return SystemFiles().ThisProcessId(); }
};

TEST(BatchTest, ATemporaryFileNotCreatedOrNotRenamedFailsOnlyItsDrawing) {
  struct StageCase {
    int create_error, rename_error;
    const char* text;
  };
  for (const StageCase c :
       {StageCase{101, 0, "Disk full"}, StageCase{0, 5, "File access denied"}}) {
    SCOPED_TRACE(c.text);
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/a.dxf", Circles(2));
    WriteFile(dir + "/b.dxf", Circles(1));
    BatchPlan plan;
    for (const char* name : {"a", "b"}) {
      BatchItem& item = plan.items.emplace_back();
      item.drawing = dir + "/" + name + ".dxf";
      item.output = dir + "/" + name + ".TXT";
    }
    BatchSettings settings;
    settings.quiet = true;
    FailingStage files;
    files.failing = "a.TXT";
    files.create_error = c.create_error;
    files.rename_error = c.rename_error;
    ::testing::internal::CaptureStderr();
    StopSignals stops;
    const int status = RunBatch(plan, settings, stops, files);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "tubral-extract: " + Shown(dir + "/a.TXT") + ": " + c.text + ".\n");
    // Neither an output nor its temporary file is left of the failed one.
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"a.dxf", "b.dxf", "b.TXT"}));
    EXPECT_EQ(ReadFile(dir + "/b.TXT"), CircleRecords(1));
  }
}

TEST(BatchTest, BadUsageTouchesNothing) {
  struct UsageCase {
    std::vector<std::string> args;  // "@name" stands for a file in the case's directory
    std::string first_line;
  };
  const UsageCase cases[] = {
      {{"--each"}, "--each needs at least one DRAWING"},
      {{"--each", ""}, "--each takes no empty DRAWING name"},
      {{"--jobs", "0", "--each", "@a.dxf"}, "--jobs takes a number from 1 to 1024, not '0'"},
      {{"-j1025", "--each", "@a.dxf"}, "--jobs takes a number from 1 to 1024, not '1025'"},
      {{"--output-dir", "@nowhere", "--each", "@a.dxf"}, "--output-dir: '@nowhere' is not a folder"},
      {{"--output-dir=@a.dxf", "--each", "@a.dxf"}, "--output-dir: '@a.dxf' is not a folder"},
      {{"--each", "@a.dxf", "@old.txt"},
       "with --each every name is a drawing, and '@old.txt' looks like the OUTPUT.txt of the "
       "two-name form"},
      {{"--each", "@a.dxf", "@new.TBR"},
       "with --each every name is a drawing, and '@new.TBR' looks like the OUTPUT.txt of the "
       "two-name form"},
      {{"-q", "@a.dxf", "@new.txt"}, "option '-q' needs --each"},
      {{"@a.dxf", "--overwrite", "@old.txt"}, "option '--overwrite' needs --each"},
  };
  for (const UsageCase& c : cases) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/a.dxf", Circles(1));
    WriteFile(dir + "/old.txt", "old");
    auto in_dir = [&](std::string text) {
      for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir + "/");
      return text;
    };
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(in_dir(a));
    Outcome run = RunTool(args);
    SCOPED_TRACE(c.first_line);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tubral-extract: " + in_dir(c.first_line) + "\n" + kTryHelp);
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"a.dxf", "old.txt"}));
  }
}

TEST(BatchTest, AnOutputThatIsStandardOutputIsRefused) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.dxf", Circles(1));
  WriteFile(dir + "/a.TXT", "old");
  Outcome run = RunTool({"-q", "--overwrite", "--each", dir + "/a.dxf"}, "C", dir + "/a.TXT",
                        tubral::cli::testing::StdoutMode::kAppend);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tubral-extract: " + Shown(dir + "/a.TXT") + ": I/O error 32.\n");
  EXPECT_EQ(ReadFile(dir + "/a.TXT"), "old");
}

TEST(BatchTest, ADrawingThatIsStandardOutputIsRefused) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.dxf", Circles(1));
  const std::string drawing = ReadFile(dir + "/a.dxf");
  // tubral-extract a.dxf a.txt >> a.dxf, and the same in a batch.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{dir + "/a.dxf", dir + "/a.txt"},
        std::vector<std::string>{"--each", dir + "/a.dxf"}}) {
    Outcome run = RunTool(args, "C", dir + "/a.dxf", tubral::cli::testing::StdoutMode::kAppend);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tubral-extract: " + Shown(dir + "/a.dxf") + ": I/O error 32.\n");
    EXPECT_EQ(ReadFile(dir + "/a.dxf"), drawing);
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"a.dxf"}));
  }
}

TEST(BatchTest, WhatIsNoDrawingOrNoOutputIsReportedForItself) {
  const std::string dir = MakeTempDir();
  const std::string plans = dir + "/plans";
  std::filesystem::create_directory(plans);
  WriteFile(plans + "/a.dxf", Circles(1));
  if (!tubral::cli::testing::MakeFifo(plans + "/pipe.dxf"))
    GTEST_SKIP() << "no named pipes here (Windows)";
  std::filesystem::create_symlink("nowhere.dxf", plans + "/dangling.dxf");
  // A name that gets too long for the file system with ".TXT".
  const std::string long_name = dir + "/" + std::string(253, 'x');
  WriteFile(long_name, Circles(1));
  // Each one reported, the others converted; nothing waits for the pipe.
  Outcome run = RunTool({"-q", "--each", plans + "/pipe.dxf", long_name, plans});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tubral-extract: " + plans + "/pipe.dxf: File access denied.\n" +
                         "tubral-extract: " + long_name + ".TXT: Invalid filename.\n" +
                         "tubral-extract: " + plans + "/dangling.dxf: not a regular file; skipped\n" +
                         "tubral-extract: " + plans + "/pipe.dxf: not a regular file; skipped\n");
  EXPECT_EQ(FilesIn(plans),
            (std::set<std::string>{"a.dxf", "a.TXT", "dangling.dxf", "pipe.dxf"}));
}

// Whether `dir` holds a temporary file of a batch run (".NAME.tubral-...").
bool HoldsTemporaryFile(const std::string& dir) {
  for (const std::string& name : FilesIn(dir)) {
    if (name[0] == '.' && name.find(".tubral-") != std::string::npos) return true;
  }
  return false;
}

TEST(BatchTest, AStoppedOrKilledBatchLeavesEachOutputWholeOrAbsent) {
  // Big enough that a run reads past the 4 MB at which it looks for a stop.
  constexpr int kCircles = 100000;
  const std::string drawing = Circles(kCircles);
  const std::string records = CircleRecords(kCircles);
  struct SignalCase {
    int signal;
    int status;  // 128 + the signal: by its own exit or, for SIGKILL, by the signal
    const char* name;
  };
  for (const SignalCase c : {SignalCase{2, 130, "SIGINT"}, SignalCase{15, 143, "SIGTERM"},
                             SignalCase{1, 129, "SIGHUP"}, SignalCase{9, 137, ""}}) {
    SCOPED_TRACE(c.signal);
    const std::string dir = MakeTempDir();
    const std::string plans = dir + "/plans";
    std::filesystem::create_directory(plans);
    for (int i = 0; i < 6; ++i) WriteFile(plans + "/p" + std::to_string(i) + ".dxf", drawing);
    const std::optional<int> status =
        tubral::cli::testing::RunAndSignal(TUBRAL_EXTRACT_PATH, {"-q", "-j2", "--each", plans},
                                           dir + "/out", dir + "/err", c.signal,
                                           [&] { return HoldsTemporaryFile(plans); });
    if (!status) GTEST_SKIP() << "no signals to send here (Windows)";
    EXPECT_EQ(*status, c.status);
    std::set<std::string> left = FilesIn(plans);
    int whole = 0;
    for (const std::string& name : left) {
      if (name.size() > 4 && name.substr(name.size() - 4) == ".TXT") {
        EXPECT_TRUE(ReadFile(plans + "/" + name) == records) << name << " is not whole";
        ++whole;
      }
    }
    EXPECT_LT(whole, 6);
    if (c.signal != 9) {
      EXPECT_FALSE(HoldsTemporaryFile(plans));
      const std::string err = ReadFile(dir + "/err");
      const std::string report = "tubral-extract: stopped by " + std::string(c.name) + ": " +
                                 std::to_string(whole) + " of 6 drawings converted, ";
      EXPECT_NE(err.find(report), std::string::npos) << err;
    }
    // The next batch converts every drawing that has no output, skips the
    // others, and leaves no temporary file behind.
    Outcome again = RunTool({"-q", "-j2", "--each", plans});
    EXPECT_EQ(again.status, whole > 0 ? 1 : 0);
    EXPECT_FALSE(HoldsTemporaryFile(plans));
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(ReadFile(plans + "/p" + std::to_string(i) + ".TXT") == records) << i;
    }
    size_t skipped = 0;
    for (size_t at = 0; (at = again.err.find(" skipped (", at)) != std::string::npos; ++at)
      ++skipped;
    EXPECT_EQ(skipped, static_cast<size_t>(whole)) << again.err;
  }
}

// A stop signal in the batch's first moments, before its plan is made (of
// 20000 drawings, which takes some 100 ms), stops it with the report, as
// later: the signals are taken over before anything else is done.
TEST(BatchTest, AStopSignalAtOnceAfterTheStartIsReported) {
  const std::string dir = MakeTempDir();
  std::vector<std::string> args = {"-q", "--each"};
  for (int i = 0; i < 20000; ++i) args.push_back(dir + "/" + std::to_string(i) + ".dxf");
  const auto start = std::chrono::steady_clock::now();
  const std::optional<int> status = tubral::cli::testing::RunAndSignal(
      TUBRAL_EXTRACT_PATH, args, dir + "/out", dir + "/err", 15,
      [&](int pid) {
        // Once it takes the signal over; or, should it not, early in the plan.
        return tubral::cli::testing::BlocksSignal(pid, 15).value_or(false) ||
               std::chrono::steady_clock::now() - start > std::chrono::milliseconds(50);
      },
      std::chrono::seconds(5));
  if (!status) GTEST_SKIP() << "no signals to send here (Windows)";
  EXPECT_EQ(*status, 143);
  const std::string err = ReadFile(dir + "/err");
  // As many drawings as were planned when the stop came, none of them run.
  const std::string head = "tubral-extract: stopped by SIGTERM: 0 of ";
  ASSERT_EQ(err.rfind(head, 0), 0u) << err;
  const std::string planned = err.substr(head.size(), err.find(' ', head.size()) - head.size());
  EXPECT_EQ(err, head + planned + " drawings converted, 0 stopped, " + planned + " not started\n");
  EXPECT_LT(std::stoi(planned), 20000);
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"err", "out"}));
}

// Drawings that become a named pipe or a link to /dev/zero after the plan,
// while the batch converts the drawings before them: each fails at once
// with File access denied, and a stop signal still stops the batch.
TEST(BatchTest, ADrawingThatBecomesAPipeOrADeviceFailsWithoutHoldingTheBatchUp) {
  const std::string drawing = Circles(100000);  // a run of some 30 ms
  const std::string records = CircleRecords(100000);
  const std::vector<std::string> converted = {"a0", "a1", "a2", "a3", "z0", "z1", "z2"};
  for (const bool interrupt : {false, true}) {
    SCOPED_TRACE(interrupt ? "SIGINT after the last drawing before the pipe" : "no signal");
    const std::string dir = MakeTempDir();
    const std::string plans = dir + "/plans", out = dir + "/out";
    std::filesystem::create_directory(plans);
    std::filesystem::create_directory(out);
    for (const std::string& name : converted) WriteFile(plans + "/" + name + ".dxf", drawing);
    WriteFile(plans + "/m.dxf", Circles(1));
    WriteFile(plans + "/n.dxf", Circles(1));
    bool swapped = false;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<int> status = tubral::cli::testing::RunAndSignal(
        TUBRAL_EXTRACT_PATH, {"-q", "-j1", "--output-dir", out, "--each", plans}, dir + "/stdout",
        dir + "/err", interrupt ? 2 : 9,
        [&] {
          // Planned and at work on a0: m and n change their kind.
          if (!swapped && HoldsTemporaryFile(out)) {
            swapped = true;
            std::filesystem::remove(plans + "/m.dxf");
            if (!tubral::cli::testing::MakeFifo(plans + "/m.dxf")) return true;
            std::filesystem::remove(plans + "/n.dxf");
            std::filesystem::create_symlink("/dev/zero", plans + "/n.dxf");
          }
          if (interrupt) return FilesIn(out).count("a3.TXT") != 0;
          return std::chrono::steady_clock::now() - start > std::chrono::seconds(20);
        },
        std::chrono::seconds(1));
    if (!status) GTEST_SKIP() << "no signals to send here (Windows)";
    if (!std::filesystem::is_fifo(plans + "/m.dxf")) GTEST_SKIP() << "no named pipes here";
    ASSERT_TRUE(swapped);
    const std::string err = ReadFile(dir + "/err");
    if (interrupt) {
      // Stopped within the second, on z0 or z1.
      EXPECT_EQ(*status, 130) << err;
      EXPECT_NE(err.find("tubral-extract: stopped by SIGINT: "), std::string::npos) << err;
      continue;
    }
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(err, "tubral-extract: " + plans + "/m.dxf: File access denied.\n" +
                       "tubral-extract: " + plans + "/n.dxf: File access denied.\n");
    std::set<std::string> outputs;
    for (const std::string& name : converted) outputs.insert(name + ".TXT");
    EXPECT_EQ(FilesIn(out), outputs);
    for (const std::string& name : converted)
      EXPECT_TRUE(ReadFile(out + "/" + name + ".TXT") == records) << name;
  }
}

TEST(BatchTest, AFullDiskLeavesNoPartOfAnOutput) {
  const std::string dir = MakeTempDir();
  const std::string out = dir + "/out";
  std::filesystem::create_directory(out);
  const std::string why = tubral::cli::testing::MountSmallFileSystem(out, 256 * 1024);
  if (!why.empty()) GTEST_SKIP() << why;
  // 1000 circles give 88 kB of records, 3000 give 264 kB: more than fits.
  WriteFile(dir + "/a.dxf", Circles(1000));
  WriteFile(dir + "/b.dxf", Circles(3000));
  WriteFile(dir + "/c.dxf", Circles(1000));
  Outcome run = RunTool({"-q", "-j1", "--output-dir", out, "--each", dir + "/a.dxf",
                         dir + "/b.dxf", dir + "/c.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tubral-extract: " + Shown(out + "/b.TXT") + ": Disk full.\n");
  EXPECT_EQ(FilesIn(out), (std::set<std::string>{"a.TXT", "c.TXT"}));
  EXPECT_EQ(ReadFile(out + "/c.TXT"), CircleRecords(1000));
  tubral::cli::testing::Unmount(out);
}

TEST(BatchTest, ALinkAtTheOutputIsReplacedNotWrittenThrough) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.dxf", Circles(1));
  WriteFile(dir + "/other.txt", "someone's file");
  std::error_code error;
  std::filesystem::create_symlink(tubral::testing::PathOf(dir + "/other.txt"),
                                  tubral::testing::PathOf(dir + "/a.TXT"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  Outcome run = RunTool({"-q", "--overwrite", "--each", dir + "/a.dxf"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(dir + "/other.txt"), "someone's file");
  EXPECT_FALSE(std::filesystem::is_symlink(tubral::testing::PathOf(dir + "/a.TXT")));
  EXPECT_EQ(ReadFile(dir + "/a.TXT"), CircleRecords(1));
}

// Runs tubral-extract with stderr on a terminal and stdout into
// `stdout_path`; returns what reached the terminal, none without one.
std::optional<std::string> RunOnTerminal(const std::vector<std::string>& args,
                                         const std::string& stdout_path) {
  return tubral::cli::testing::RunOnTerminal(TUBRAL_EXTRACT_PATH, args, stdout_path);
}

TEST(BatchTest, TheProgressLineIsDrawnOnATerminalAndClearedAtTheEnd) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.dxf", Circles(2));
  const std::string list_path = dir + "/list";
  const std::optional<std::string> drawn = RunOnTerminal({"--each", dir + "/a.dxf"}, list_path);
  if (!drawn) GTEST_SKIP() << "no pseudo-terminal to run on here (Windows)";
  const std::string& seen = *drawn;
  EXPECT_EQ(ReadFile(list_path), Header(dir + "/a.dxf", true) + CirclesList(2));
  // Drawn at least once, then blanked out: nothing stays on the line.
  ASSERT_EQ(seen.rfind("\r", 0), 0u) << seen;
  EXPECT_NE(seen.find("/1 drawings, "), std::string::npos) << seen;
  const size_t last = seen.rfind('\r', seen.size() - 2);
  ASSERT_NE(last, std::string::npos);
  const std::string clear = seen.substr(last);
  EXPECT_EQ(clear, "\r" + std::string(clear.size() - 2, ' ') + "\r");
  EXPECT_GE(clear.size() - 2, std::string("1/1 drawings, 0.0/0.0 MB").size());

  EXPECT_EQ(RunOnTerminal({"-q", "--overwrite", "--each", dir + "/a.dxf"}, list_path),
            std::string());
}

}  // namespace
}  // namespace tubral::cli
