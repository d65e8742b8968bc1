// End-to-end tests: the real tubral-extract executable on real files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>

#include "cli/command_line.h"
#include "cli/test_program.h"
#include "cli/tool_runner.h"
#include "common/file_names.h"
#include "engine/test_support.h"

namespace tubral::cli {
namespace {

using tubral::cli::testing::FilesIn;
using tubral::cli::testing::kNullDevice;
using tubral::cli::testing::Outcome;
using tubral::cli::testing::RunTool;
using tubral::cli::testing::StdoutMode;
using tubral::testing::CrLf;
using tubral::testing::kOnWindows;
using tubral::testing::MakeTempDir;
using tubral::testing::ReadFile;
using tubral::testing::Record;
using tubral::testing::WriteFile;

const std::string kSample = TUBRAL_EXAMPLES_DIR "/sample.dxf";

// A name as the messages show it: with the platform's separators.
std::string Shown(const std::string& name) { return tubral::NativeSeparators(name); }

// The sample drawing's progress lines: ENTITIES on line 52, its five
// entities, and EOF as the last of its 168 lines.
const std::string kSampleProgress =
    "Ergebnis :\n"
    "Zeile 52 gelesen: ENTITIES\n"
    "Zeile 54 gelesen: LINE\n"
    "Zeile 70 gelesen: CIRCLE\n"
    "Zeile 82 gelesen: TEXT\n"
    "Zeile 96 gelesen: INSERT\n"
    "Zeile 108 gelesen: POLYLINE\n"
    "Zeile 168 gelesen: EOF\n";

TEST(TubralExtractTest, NormalRunPrintsResultListAndWritesRecords) {
  const std::string out = MakeTempDir() + "/sample.txt";
  Outcome run = RunTool({kSample, out});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kSampleProgress +
                         "1 Texte ausgegeben.\n"
                         "1 Kreismittelpunkte ausgegeben.\n"
                         "2 Linienpunkte ausgegeben.\n"
                         "1 Blockeinf\xC3\xBCgepunkte ausgegeben.\n"
                         "1 Polylinien mit insgesamt 4 Stuetzpunkten ausgegeben.\n");
  EXPECT_EQ(ReadFile(out),
            Record("Linienanfang", "MAUER", "0.000", "0.000", "100.250") +
                Record("Linienende", "MAUER", "12.500", "0.000", "100.750") +
                Record("Kreiszentrum", "BAUM", "6.250", "4.125", "101.000") +
                Record("TEXT", "BESCHRIFTUNG", "1.000", "8.500", "101.000", "Haus 12") +
                Record("Blockeinf\xFCgepunkt", "0", "3.500", "2.750", "99.875", "SCHACHT") +
                Record("Polylinie", "GRENZE", "0.000", "0.000", "100.250", "1") +
                Record("Polylinie", "GRENZE", "12.500", "0.000", "100.750", "1") +
                Record("Polylinie", "GRENZE", "12.500", "8.000", "101.500", "1") +
                Record("Polylinie", "GRENZE", "0.000", "8.000", "101.000", "1"));
}

TEST(TubralExtractTest, AResultListLargerThanTheBufferArrivesWhole) {
  // A first line far longer than the reporter's buffer, then so many
  // circles that their progress lines fill it many times over.
  const std::string dir = MakeTempDir();
  const std::string long_line = "ENTITIES" + std::string(100000, ' ');
  std::vector<std::string> lines = {"  0", "SECTION", "  2", long_line};
  std::string expected = "Ergebnis :\nZeile 4 gelesen: " + long_line + "\n";
  std::string records;
  constexpr int kCircles = 5000;
  for (int i = 0; i < kCircles; ++i) {
    lines.insert(lines.end(), {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "2"});
    expected += "Zeile " + std::to_string(6 + 8 * i) + " gelesen: CIRCLE\n";
    records += Record("Kreiszentrum", "0", "1.000", "2.000", "NIL");
  }
  lines.insert(lines.end(), {"  0", "EOF"});
  expected += "Zeile " + std::to_string(6 + 8 * kCircles) + " gelesen: EOF\n" +
              std::to_string(kCircles) + " Kreismittelpunkte ausgegeben.\n";
  WriteFile(dir + "/in.dxf", CrLf(lines));
  Outcome run = RunTool({"--decimal-mark", ".", dir + "/in.dxf", dir + "/out.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out == expected) << "result list of " << run.out.size() << " bytes differs";
  EXPECT_TRUE(ReadFile(dir + "/out.txt") == records);
}

TEST(TubralExtractTest, KindsChooseWhatIsWritten) {
  struct KindCase {
    std::vector<std::string> options;
    std::string summary;
    std::string records;
  };
  const KindCase cases[] = {
      {{"-k", "circles,texts"},
       "1 Texte ausgegeben.\n1 Kreismittelpunkte ausgegeben.\n",
       Record("Kreiszentrum", "BAUM", "6.250", "4.125", "101.000") +
           Record("TEXT", "BESCHRIFTUNG", "1.000", "8.500", "101.000", "Haus 12")},
      {{"--kinds=blocks"},
       "1 Blockeinf\xC3\xBCgepunkte ausgegeben.\n",
       Record("Blockeinf\xFCgepunkt", "0", "3.500", "2.750", "99.875", "SCHACHT")},
      // The drawing has no arcs: the run ends normally and says so.
      {{"-karcs"},
       "168 Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !\n",
       ""},
      {{"--kinds="},
       "168 Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !\n",
       ""},
  };
  for (const KindCase& c : cases) {
    const std::string out = MakeTempDir() + "/out.txt";
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {kSample, out});
    Outcome run = RunTool(args);
    SCOPED_TRACE(c.options.back());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kSampleProgress + c.summary);
    EXPECT_EQ(ReadFile(out), c.records);
  }
}

TEST(TubralExtractTest, DigitOptionsRoundHalfUp) {
  const std::string out = MakeTempDir() + "/out.txt";
  Outcome run = RunTool(
      {"--digits-xy=1", kSample, "--digits-z", "0", out, "-k", "lines,circles,blocks,polylines"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(out), Record("Linienanfang", "MAUER", "0.0", "0.0", "100") +
                               Record("Linienende", "MAUER", "12.5", "0.0", "101") +
                               Record("Kreiszentrum", "BAUM", "6.3", "4.1", "101") +
                               Record("Blockeinf\xFCgepunkt", "0", "3.5", "2.8", "100", "SCHACHT") +
                               Record("Polylinie", "GRENZE", "0.0", "0.0", "100", "1") +
                               Record("Polylinie", "GRENZE", "12.5", "0.0", "101", "1") +
                               Record("Polylinie", "GRENZE", "12.5", "8.0", "102", "1") +
                               Record("Polylinie", "GRENZE", "0.0", "8.0", "101", "1"));
}

const std::string kCommaCircle = Record("Kreiszentrum", "BAUM", "6,250", "4,125", "101,000");
const std::string kPointCircle = Record("Kreiszentrum", "BAUM", "6.250", "4.125", "101.000");

struct MarkCase {
  std::string locale;
  std::vector<std::string> options;
  std::string records;
};

void ExpectMark(const MarkCase& c) {
  const std::string out = MakeTempDir() + "/out.txt";
  std::vector<std::string> args = c.options;
  args.insert(args.end(), {"-k", "circles", kSample, out});
  Outcome run = RunTool(args, c.locale);
  SCOPED_TRACE(c.locale);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(out), c.records);
}

TEST(TubralExtractTest, DecimalMarkFromOption) {
  ExpectMark({"C", {"--decimal-mark", ","}, kCommaCircle});
  ExpectMark({"de_DE.UTF-8", {"--decimal-mark=."}, kPointCircle});
}

// The drawing's numbers read with a point or a comma whatever the mark of
// the output; one read with the record's places is still written with the
// output's mark, not copied with the drawing's.
TEST(TubralExtractTest, TheDrawingsNumbersReadUnderEveryMark) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/in.dxf", CrLf({"  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  8",
                                   "0", " 10", "-1.25", " 20", "1,5", " 30", "7", "  0", "EOF"}));
  for (const std::string mark : {".", ",", ";"}) {
    SCOPED_TRACE(mark);
    Outcome run = RunTool({"--decimal-mark", mark, "--digits-xy", "2", "--digits-z", "0",
                           dir + "/in.dxf", dir + "/out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir + "/out.txt"),
              Record("Kreiszentrum", "0", "-1" + mark + "25", "1" + mark + "50", "7"));
  }
}

TEST(TubralExtractTest, DecimalMarkFromLocale) {
  if (kOnWindows) {
    GTEST_SKIP() << "Windows takes the mark from the regional settings, not from LC_ALL";
  }
  ExpectMark({"de_DE.UTF-8", {}, kCommaCircle});
  ExpectMark({"en_GB.UTF-8", {}, kPointCircle});
}

// The locale comes from a module that the program loads only when it needs
// the mark: a copy without it converts with a named mark, and without one
// it stops with the reason before any file is touched.
TEST(TubralExtractTest, LoadsTheLocaleModuleOnlyWithoutANamedMark) {
  if (kOnWindows) GTEST_SKIP() << "Windows reads the regional settings without a module";
  const std::string dir = MakeTempDir();
  // In a folder of its own: the module would lie in ../lib beside it.
  std::filesystem::create_directory(dir + "/bin");
  const std::string program = dir + "/bin/tubral-extract";
  std::filesystem::copy_file(TUBRAL_EXTRACT_PATH, program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"-k", "circles", kSample, dir + "/out.txt"});
    return testing::RunProgram(program, args, "de_DE.UTF-8", dir + "/stdout",
                               StdoutMode::kTruncate, dir + "/stderr");
  };
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(ReadFile(dir + "/stdout"), "");
  const std::string error = ReadFile(dir + "/stderr");
  EXPECT_EQ(error.rfind("tubral-extract: the decimal mark of the locale is not known (loading "
                        "tubral-system-locale.so: ", 0), 0u) << error;
  EXPECT_NE(error.find("); name it with --decimal-mark\n"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.txt"));

  EXPECT_EQ(run({"--decimal-mark", ","}), 0) << ReadFile(dir + "/stderr");
  EXPECT_EQ(ReadFile(dir + "/out.txt"), kCommaCircle);
}

TEST(TubralExtractTest, BadUsageTouchesNoFile) {
  struct UsageCase {
    std::vector<std::string> args;
    std::string first_line;
  };
  const UsageCase cases[] = {
      {{"--bogus", "@in.dxf", "@new.txt"}, "tubral-extract: unknown option '--bogus'\n"},
      {{"@in.dxf"}, "tubral-extract: missing OUTPUT.txt\n"},
      {{"@in.dxf", "@new.txt", "extra"}, "tubral-extract: unexpected argument 'extra'\n"},
      {{"@in.dxf", "@old.txt", "--digits-xy"},
       "tubral-extract: option '--digits-xy' needs a value\n"},
      {{"--digits-z=7", "@in.dxf", "@old.txt"},
       "tubral-extract: --digits-z takes a number from 0 to 6, not '7'\n"},
      {{"-k", "lines,curves", "@in.dxf", "@new.txt"},
       "tubral-extract: unknown kind 'curves'; the kinds are "
       "lines,polylines,circles,arcs,ellipses,blocks,points,texts\n"},
      {{"--decimal-mark", ",,", "@in.dxf", "@old.txt"},
       "tubral-extract: --decimal-mark takes exactly one character of Windows-1252, not ',,'\n"},
      {{"--decimal-mark", "e", "--each", "@in.dxf"},
       "tubral-extract: --decimal-mark takes a character other than a digit, '+', '-', 'e', "
       "'E', a blank or a control character, not 'e'\n"},
      // The point files' options, judged with the mark (given or the locale's).
      {{"--format", "xls", "@in.dxf", "@new.txt"},
       "tubral-extract: --format takes one of fixed,csv,penzd,pnezd,gsi16, not 'xls'\n"},
      {{"--format=csv", "--columns", "x,y,height", "@in.dxf", "@new.txt"},
       "tubral-extract: unknown column 'height'; the columns are "
       "number,kind,layer,x,y,z,name,code,block,attr:TAG,attributes\n"},
      {{"--format=csv", "--separator", ",", "--decimal-mark", ",", "@in.dxf", "@new.txt"},
       "tubral-extract: the separator ',' is the decimal mark; choose another one\n"},
      {{"--format=penzd", "--decimal-mark", ",", "--each", "@in.dxf"},
       "tubral-extract: the separator ',' is the decimal mark; choose another one\n"},
      {{"--format=gsi16", "--digits-xy=2", "--digits-z=2", "@in.dxf", "@new.txt"},
       "tubral-extract: gsi16 takes 3, 4 or 5 decimal places, the same for X, Y and the "
       "height, not 2 for X and Y and 2 for the height\n"},
      {{"--number-tag", "PNR", "@in.dxf", "@new.txt"},
       "tubral-extract: option '--number-tag' needs --format csv, penzd, pnezd or gsi16\n"},
      {{"--format=csv", "--separator", "ab", "@in.dxf", "@new.txt"},
       "tubral-extract: --separator takes one character of Windows-1252 or 'tab', not 'ab'\n"},
      {{"--format=csv", "--number-start", "-1", "@in.dxf", "@new.txt"},
       "tubral-extract: --number-start takes a number of at most 15 digits, not '-1'\n"},
  };
  for (const UsageCase& c : cases) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/in.dxf", ReadFile(kSample));
    WriteFile(dir + "/old.txt", "old");
    std::vector<std::string> args;
    // "@name" stands for a file in the case's own directory.
    for (const std::string& a : c.args)
      args.push_back(!a.empty() && a[0] == '@' ? dir + "/" + a.substr(1) : a);
    Outcome run = RunTool(args);
    SCOPED_TRACE(c.first_line);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.first_line + "Try 'tubral-extract --help' for more information.\n");
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"in.dxf", "old.txt"}));
    EXPECT_EQ(ReadFile(dir + "/old.txt"), "old");
  }
}

// A point file from the command line, and with --each under the format's
// extension; the sample's insert has no attributes, so all are counted.
TEST(TubralExtractTest, PointFilesByFormat) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/plan.dxf", ReadFile(kSample));
  Outcome run = RunTool({"--format", "pnezd", "--separator", "tab", "--number-start", "100",
                         "-k", "circles", "--decimal-mark", ".", dir + "/plan.dxf",
                         dir + "/out.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir + "/out.txt"), "100\t4.125\t6.250\t101.000\tBAUM\r\n");
  for (const auto& [format, name] : {std::pair{"csv", "plan.CSV"}, {"gsi16", "plan.GSI"},
                                     {"fixed", "plan.TXT"}}) {
    run = RunTool({"--format", format, "--decimal-mark", ".", "--each", dir + "/plan.dxf"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(FilesIn(dir).count(name)) << format;
  }
  EXPECT_EQ(ReadFile(dir + "/plan.GSI").substr(0, 26), "*110001+0000000000000001 8");
}

TEST(TubralExtractTest, HelpAndVersionGoToStdout) {
  Outcome help = RunTool({"in.dxf", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out, UsageText());
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
            "Usage: tubral-extract [OPTIONS] INPUT.dxf OUTPUT.txt");
  Outcome version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tubral-extract (TUBRAL) " TUBRAL_VERSION_TEXT "\n");
}

TEST(TubralExtractTest, RunErrorsGoToStderrWithExitStatusOne) {
  const std::string dir = MakeTempDir();
  // A good circle, then one whose X is not a number under a comma mark.
  WriteFile(dir + "/bad.dxf",
            CrLf({"  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  8", "0",
                  " 10", "1,5",     " 20", "2",        " 40", "1",      "  0", "CIRCLE",
                  "  8", "0",       " 10", "1.2.3",    " 20", "2"}));
  WriteFile(dir + "/good.dxf", CrLf({"  0", "EOF"}));
  struct ErrorCase {
    std::vector<std::string> args;
    std::string out, err, records;  // records: the output file, or "-" when it must not exist
  };
  const ErrorCase cases[] = {
      {{"--decimal-mark=,", dir + "/bad.dxf", dir + "/bad.txt"},
       "Ergebnis :\nZeile 4 gelesen: ENTITIES\nZeile 6 gelesen: CIRCLE\nZeile 16 gelesen: CIRCLE\n",
       "tubral-extract: " + Shown(dir + "/bad.dxf") + ":20: '1,2.3' is not a valid floating point value.\n",
       Record("Kreiszentrum", "0", "1,500", "2,000", "NIL")},
      {{dir + "/missing.dxf", dir + "/missing.txt"},
       "Ergebnis :\n",
       "tubral-extract: " + Shown(dir + "/missing.dxf") + ": File not found.\n",
       "-"},
      {{dir + "/good.dxf", dir + "/no-folder/out.txt"},
       "Ergebnis :\n",
       // Windows has its own code for a folder that does not exist.
       "tubral-extract: " + Shown(dir + "/no-folder/out.txt") + ": " +
           (kOnWindows ? "Invalid filename.\n" : "File not found.\n"),
       "-"},
      {{"", dir + "/noinput.txt"},
       "Ergebnis :\n",
       "tubral-extract: Keine DXF-Datei ausgew\xC3\xA4hlt !\n",
       "-"},
      {{dir + "/good.dxf", dir + "/good.dxf"},
       "Ergebnis :\n",
       "tubral-extract: " + Shown(dir + "/good.dxf") + ": I/O error 32.\n",
       CrLf({"  0", "EOF"})},
      {{dir + "/good.dxf", ""},
       "Ergebnis :\n",
       "tubral-extract: Keine Ausgabedatei ausgew\xC3\xA4hlt !\n",
       "-"},
  };
  for (const ErrorCase& c : cases) {
    Outcome run = RunTool(c.args);
    SCOPED_TRACE(c.err);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    const std::string& output = c.args.back();
    if (c.records == "-") {
      EXPECT_FALSE(!output.empty() && std::filesystem::exists(output));
    } else {
      EXPECT_EQ(ReadFile(output), c.records);
    }
  }
}

TEST(TubralExtractTest, NamesWithUmlauts) {
  const std::string dir = MakeTempDir() + "/\xC3\x9C" "bersicht";
  std::filesystem::create_directory(tubral::testing::PathOf(dir));
  const std::string in = dir + "/Stra\xC3\x9F" "e.dxf";
  const std::string out = dir + "/Ergebnis \xC3\xA4.txt";
  WriteFile(in, ReadFile(kSample));
  Outcome run = RunTool({"-k", "circles", in, out});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(out), kPointCircle);
}

TEST(TubralExtractTest, LostResultListFailsButKeepsTheOutputFile) {
  if (kOnWindows) GTEST_SKIP() << "Windows has no /dev/full, and Wine no full disk to write to";
  const std::string out = MakeTempDir() + "/out.txt";
  Outcome run = RunTool({"-k", "circles", kSample, out}, "C", "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tubral-extract: standard output: Disk full.\n");
  EXPECT_EQ(ReadFile(out), Record("Kreiszentrum", "BAUM", "6.250", "4.125", "101.000"));
}

TEST(TubralExtractTest, OutputThatIsStandardOutputIsRefusedUntouched) {
  struct StdoutCase {
    StdoutMode mode;
    std::string output;  // "@" stands for the case's directory
    std::string stdout_path;
    std::string left;  // what out.txt holds afterwards
  };
  const StdoutCase cases[] = {
      // "> out.txt": the shell has emptied it already, the run adds nothing.
      {StdoutMode::kTruncate, "@/out.txt", "@/out.txt", ""},
      {StdoutMode::kAppend, "@/out.txt", "@/out.txt", "old"},
      {StdoutMode::kAppend, "@/./out.txt", "@/out.txt", "old"},
  };
  for (const StdoutCase& c : cases) {
    const std::string dir = MakeTempDir();
    auto in_dir = [&](const std::string& name) { return dir + name.substr(1); };
    WriteFile(dir + "/out.txt", "old");
    Outcome run = RunTool({kSample, in_dir(c.output)}, "C", in_dir(c.stdout_path), c.mode);
    SCOPED_TRACE(c.output);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tubral-extract: " + Shown(in_dir(c.output)) + ": I/O error 32.\n");
    EXPECT_EQ(ReadFile(dir + "/out.txt"), c.left);
  }
  // Two writers on the null device lose nothing: not refused.
  Outcome run = RunTool({"-k", "circles", kSample, kNullDevice}, "C", kNullDevice);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(TubralExtractTest, ClosedStandardStreamsDoNotCatchTheFiles) {
  // With 0 and 1 closed, the drawing and the output would get those numbers.
  const std::string out = MakeTempDir() + "/out.txt";
  Outcome run = RunTool({"-k", "circles", kSample, out}, "C", "", StdoutMode::kClosed);
  EXPECT_EQ(ReadFile(out), Record("Kreiszentrum", "BAUM", "6.250", "4.125", "101.000"));
  if (kOnWindows) {
    // Started without a stdout handle, the C runtime fails every write to
    // stdout: the list is lost, and said so.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tubral-extract: standard output: I/O error 9.\n");
  } else {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

// `name` in `dir` as a path that Windows opens as a file even when its name
// is a device's ("\\?\" in front of the full path); plain elsewhere.
std::string AsFile(const std::string& dir, const std::string& name) {
  if (!kOnWindows) return dir + "/" + name;
  std::filesystem::path full = std::filesystem::absolute(tubral::testing::PathOf(dir)) / name;
  const std::u8string text = full.make_preferred().u8string();
  return "\\\\?\\" + std::string(text.begin(), text.end());
}

TEST(TubralExtractTest, DeviceNamesDisguisedAsFilesAreRefusedOnWindows) {
  const std::string dir = MakeTempDir();
  for (const char* output : {"nul.txt", "AUX.TXT", "com1.txt", "con .txt", "lpt1."}) {
    SCOPED_TRACE(output);
    Outcome run = RunTool({"-k", "circles", kSample, dir + "/" + output});
    if (kOnWindows) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "tubral-extract: " + Shown(dir + "/" + output) + ": Invalid filename.\n");
    } else {
      EXPECT_EQ(run.status, 0);  // names like any other here
    }
  }
  // In a folder, such drawings fail and the others are converted.
  const std::string plans = MakeTempDir();
  for (const char* name : {"a.dxf", "aux.dxf", "Con.dxf"})
    WriteFile(AsFile(plans, name), ReadFile(kSample));
  Outcome batch = RunTool({"-q", "--each", plans});
  if (kOnWindows) {
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err, "tubral-extract: " + Shown(plans + "/Con.dxf") + ": Invalid filename.\n" +
                             "tubral-extract: " + Shown(plans + "/aux.dxf") + ": Invalid filename.\n");
    EXPECT_EQ(FilesIn(plans), (std::set<std::string>{"a.dxf", "a.TXT", "aux.dxf", "Con.dxf"}));
    // Removed by their file names: a plain name would reach the device.
    for (const char* name : {"aux.dxf", "Con.dxf"})
      std::filesystem::remove(tubral::testing::PathOf(AsFile(plans, name)));
  } else {
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.err, "");
  }
}

// A pipe or a device is no drawing: opened without waiting for a writer and
// refused at once, nothing created. Before, a pipe held the run in open()
// for ever and /dev/zero gave one line that grew until memory ran out.
TEST(TubralExtractTest, APipeOrADeviceIsRefusedAtOnce) {
  const std::string dir = MakeTempDir();
  const std::string pipe = dir + "/pipe.dxf", out = dir + "/out.txt", err = dir + "/err";
  if (!tubral::cli::testing::MakeFifo(pipe))
    GTEST_SKIP() << "no named pipes and no /dev/zero here (Windows)";
  // Killed after 3 s should it wait or read (the address sanitizer does not
  // run under a limit of the address space).
  for (const std::string& input : {pipe, std::string("/dev/zero")}) {
    const auto start = std::chrono::steady_clock::now();
    auto late = [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(3); };
    EXPECT_EQ(tubral::cli::testing::RunAndSignal(TUBRAL_EXTRACT_PATH,
                                                 {"--decimal-mark", ".", input, out},
                                                 dir + "/stdout", err, 9, late),
              1);
    EXPECT_EQ(ReadFile(err), "tubral-extract: " + input + ": File access denied.\n");
  }
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"err", "pipe.dxf", "stdout"}));
}

// A drawing without line ends (a sparse file of 1 GiB of NUL bytes) ends
// its run at its 64 MiB-th byte with the error naming the line, in the
// memory that line takes and a little more; with less memory than that,
// the run ends with its error, not with a crash.
TEST(TubralExtractTest, AnEndlessLineEndsTheRunInBoundedMemory) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUBRAL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TUBRAL_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the address sanitizer does not run under a limit of the address space";
#else
  const std::string dir = MakeTempDir();
  const std::string plan = dir + "/plan.dxf", out = dir + "/out.txt", err = MakeTempDir() + "/err";
  WriteFile(plan, "  0\r\nSECTION\r\n");
  std::filesystem::resize_file(plan, 1u << 30);
  // The line's 64 MiB and 48 MiB for all else; a batch's worker may take
  // 64 MiB more for its own malloc arena. 64 MiB cannot hold the line.
  constexpr size_t kEnough = (64u + 48u) << 20, kEnoughInABatch = kEnough + (64u << 20),
                   kTooLittle = 64u << 20;
  const std::vector<std::string> mark = {"--decimal-mark", "."};
  struct Case {
    std::vector<std::string> args;
    size_t limit;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{plan, out}, kEnough, plan + ":3: line longer than 64 MiB."},
      {{plan, out}, kTooLittle, "Out of memory."},
      // In a batch the message names its drawing.
      {{"-q", "-j1", "--each", plan}, kEnoughInABatch, plan + ":3: line longer than 64 MiB."},
      {{"-q", "-j1", "--each", plan}, kTooLittle, plan + ": Out of memory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() == 2 ? "two names" : "batch");
    std::vector<std::string> args = mark;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::optional<int> status =
        tubral::cli::testing::RunUnderMemoryLimit(TUBRAL_EXTRACT_PATH, args, c.limit, err);
    if (!status) GTEST_SKIP() << "no limit of the address space here (Windows)";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(ReadFile(err), "tubral-extract: " + c.err + "\n");
    const bool batch = c.args.size() != 2;
    const std::set<std::string> files =
        batch ? std::set<std::string>{"plan.dxf"} : std::set<std::string>{"out.txt", "plan.dxf"};
    EXPECT_EQ(FilesIn(dir), files);
    if (!batch) {
      EXPECT_EQ(ReadFile(out), "");
      std::filesystem::remove(out);
    }
  }
#endif
}

}  // namespace
}  // namespace tubral::cli
