#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tubral::cli {
namespace {

// One line that says everything a parse decided, so each case is one row.
std::string Describe(const CommandLine& command) {
  using Action = CommandLine::Action;
  switch (command.action) {
    case Action::kHelp:
      return "help";
    case Action::kVersion:
      return "version";
    case Action::kUsageError:
      return "error: " + command.error;
    case Action::kRun:
      break;
  }
  const RunSettings& s = command.settings;
  std::string kinds;
  for (auto [on, name] : {std::pair{s.lines, "lines"},
                          {s.polylines, "polylines"},
                          {s.circles, "circles"},
                          {s.arcs, "arcs"},
                          {s.ellipses, "ellipses"},
                          {s.blocks, "blocks"},
                          {s.points, "points"},
                          {s.texts, "texts"}}) {
    if (on) kinds += std::string(kinds.empty() ? "" : ",") + name;
  }
  std::string mark = "locale";
  if (command.decimal_mark) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(*command.decimal_mark));
    mark = hex;
  }
  return "run " + command.input + " " + command.output +
         " kinds=" + (kinds.empty() ? "none" : kinds) + " xy=" + std::to_string(s.DigitsXY) +
         " z=" + std::to_string(s.DigitsZ) + " mark=" + mark;
}

struct Case {
  std::vector<std::string_view> args;
  std::string expected;
};

constexpr const char* kAll = "kinds=lines,polylines,circles,arcs,ellipses,blocks,points,texts";

TEST(ParseCommandLineTest, AcceptsEveryWrittenForm) {
  const std::string all = kAll;
  const Case cases[] = {
      {{"in.dxf", "out.txt"}, "run in.dxf out.txt " + all + " xy=3 z=3 mark=locale"},
      {{"-k", "circles,texts", "a", "b"}, "run a b kinds=circles,texts xy=3 z=3 mark=locale"},
      {{"a", "-kpoints", "b"}, "run a b kinds=points xy=3 z=3 mark=locale"},
      {{"a", "b", "--kinds=arcs,lines,arcs"}, "run a b kinds=lines,arcs xy=3 z=3 mark=locale"},
      {{"--kinds", "blocks", "a", "b"}, "run a b kinds=blocks xy=3 z=3 mark=locale"},
      {{"--kinds=", "a", "b"}, "run a b kinds=none xy=3 z=3 mark=locale"},
      {{"-k", "", "a", "b"}, "run a b kinds=none xy=3 z=3 mark=locale"},
      // A repeated option replaces the earlier one, it does not add to it.
      {{"-k", "texts", "a", "-k", "ellipses", "b"}, "run a b kinds=ellipses xy=3 z=3 mark=locale"},
      {{"--digits-xy", "0", "--digits-z=6", "a", "b"}, "run a b " + all + " xy=0 z=6 mark=locale"},
      {{"--digits-xy=2", "a", "b", "--digits-xy", "5"}, "run a b " + all + " xy=5 z=3 mark=locale"},
      {{"--digits-z", "006", "a", "b"}, "run a b " + all + " xy=3 z=6 mark=locale"},
      {{"--decimal-mark", ",", "a", "b"}, "run a b " + all + " xy=3 z=3 mark=2C"},
      {{"--decimal-mark=.", "a", "b"}, "run a b " + all + " xy=3 z=3 mark=2E"},
      {{"--decimal-mark=\xC3\xA9", "a", "b"}, "run a b " + all + " xy=3 z=3 mark=E9"},
      {{"--decimal-mark", "\xE2\x82\xAC", "a", "b"}, "run a b " + all + " xy=3 z=3 mark=80"},
      {{"--", "-k", "--help"}, "run -k --help " + all + " xy=3 z=3 mark=locale"},
      {{"-k", "lines", "--", "-", "--"}, "run - -- kinds=lines xy=3 z=3 mark=locale"},
      {{"-", "out.txt"}, "run - out.txt " + all + " xy=3 z=3 mark=locale"},
      {{"--help"}, "help"},
      {{"a", "b", "c", "-h", "--bogus"}, "help"},
      {{"--digits-xy", "2", "--version", "a"}, "version"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseCommandLine(c.args)), c.expected)
        << "args: " << ::testing::PrintToString(c.args);
  }
}

// A mark that would make the output's numbers read as others, or its
// fields fall apart, is bad usage: each kind, in UTF-8 as typed.
TEST(CommandLineTest, DecimalMarksThatMakeNumbersUnreadableAreRefused) {
  const char* const refused[] = {
      "0", "5", "9", "+", "-", "e", "E", " ",
      "\xC2\xA0",         // the no-break space, a blank too
      "\t", "\n", "\r", "\x01", "\x1F", "\x7F",
      "\xC2\x81",         // U+0081: a byte the code page leaves undefined
      "\xC2\x9D",
  };
  for (const char* mark : refused) {
    EXPECT_EQ(Describe(ParseCommandLine({"--decimal-mark", mark, "a", "b"})),
              "error: --decimal-mark takes a character other than a digit, '+', '-', 'e', 'E', "
              "a blank or a control character, not '" + std::string(mark) + "'")
        << ::testing::PrintToString(mark);
  }
  // Any other character of the code page is a mark, letters and symbols too.
  const std::pair<const char*, const char*> taken[] = {
      {";", "3B"}, {"x", "78"}, {"\xC2\xB7", "B7"}, {"\xE2\x82\xAC", "80"}, {"\xC2\xAD", "AD"}};
  for (const auto& [mark, hex] : taken) {
    const std::string described = Describe(ParseCommandLine({"--decimal-mark", mark, "a", "b"}));
    EXPECT_NE(described.find(std::string(" mark=") + hex), std::string::npos) << described;
  }
}

TEST(ParseCommandLineTest, ReportsWhatIsWrong) {
  const std::string kinds =
      "; the kinds are lines,polylines,circles,arcs,ellipses,blocks,points,texts";
  const Case cases[] = {
      {{}, "error: missing INPUT.dxf and OUTPUT.txt"},
      {{"-k", "lines", "a"}, "error: missing OUTPUT.txt"},
      {{"a", "b", "c"}, "error: unexpected argument 'c'"},
      {{"a", "--", "b", "--help"}, "error: unexpected argument '--help'"},
      {{"-x", "a", "b"}, "error: unknown option '-x'"},
      {{"-hk", "a", "b"}, "error: unknown option '-hk'"},
      {{"--kind=lines", "a", "b"}, "error: unknown option '--kind=lines'"},
      {{"--digits", "3", "a", "b"}, "error: unknown option '--digits'"},
      {{"--bogus", "--help"}, "error: unknown option '--bogus'"},
      {{"--help=yes"}, "error: option '--help' takes no value"},
      {{"a", "b", "--version="}, "error: option '--version' takes no value"},
      {{"a", "b", "-k"}, "error: option '-k' needs a value"},
      {{"a", "b", "--digits-z"}, "error: option '--digits-z' needs a value"},
      {{"--digits-xy", "7", "a", "b"}, "error: --digits-xy takes a number from 0 to 6, not '7'"},
      {{"--digits-z=-1", "a", "b"}, "error: --digits-z takes a number from 0 to 6, not '-1'"},
      {{"--digits-z=+3", "a", "b"}, "error: --digits-z takes a number from 0 to 6, not '+3'"},
      {{"--digits-z", " 3", "a", "b"}, "error: --digits-z takes a number from 0 to 6, not ' 3'"},
      {{"--digits-z=", "a", "b"}, "error: --digits-z takes a number from 0 to 6, not ''"},
      {{"--digits-xy", "3.0", "a", "b"},
       "error: --digits-xy takes a number from 0 to 6, not '3.0'"},
      {{"--digits-xy", "18446744073709551619", "a", "b"},
       "error: --digits-xy takes a number from 0 to 6, not '18446744073709551619'"},
      {{"-k", "lines,curves", "a", "b"}, "error: unknown kind 'curves'" + kinds},
      {{"-kLines", "a", "b"}, "error: unknown kind 'Lines'" + kinds},
      {{"--kinds=lines,", "a", "b"}, "error: unknown kind ''" + kinds},
      {{"--decimal-mark=", "a", "b"},
       "error: --decimal-mark takes exactly one character of Windows-1252, not ''"},
      {{"--decimal-mark", ",,", "a", "b"},
       "error: --decimal-mark takes exactly one character of Windows-1252, not ',,'"},
      {{"--decimal-mark", "\xE2\x86\x92", "a", "b"},  // an arrow: not in the code page
       "error: --decimal-mark takes exactly one character of Windows-1252, not '\xE2\x86\x92'"},
      {{"--decimal-mark", "\xE9", "a", "b"},  // a Latin-1 byte, not UTF-8
       "error: --decimal-mark takes exactly one character of Windows-1252, not '\xE9'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseCommandLine(c.args)), c.expected)
        << "args: " << ::testing::PrintToString(c.args);
  }
}

// The batch half of a parse, one line.
std::string DescribeBatch(const CommandLine& command) {
  if (command.action == CommandLine::Action::kUsageError) return "error: " + command.error;
  if (!command.each) return "two names";
  std::string text = "each";
  for (const std::string& drawing : command.drawings) text += " " + drawing;
  text += " dir=" + command.output_dir + " jobs=" + std::to_string(command.jobs);
  if (command.recursive) text += " recursive";
  if (command.overwrite) text += " overwrite";
  if (command.quiet) text += " quiet";
  return text;
}

TEST(ParseCommandLineTest, ReadsTheBatchForm) {
  const Case cases[] = {
      {{"--each", "a", "b"}, "each a b dir= jobs=0"},
      {{"a", "--each", "-j4", "b", "--output-dir=out", "--recursive", "--overwrite", "-q"},
       "each a b dir=out jobs=4 recursive overwrite quiet"},
      {{"--jobs", "0012", "--quiet", "--output-dir", "o", "--each", "--", "-q"},
       "each -q dir=o jobs=12 quiet"},
      {{"--jobs=1024", "--each", "a"}, "each a dir= jobs=1024"},
      {{"in.dxf", "out.txt"}, "two names"},
      {{"--each"}, "error: --each needs at least one DRAWING"},
      {{"--each", "a", ""}, "error: --each takes no empty DRAWING name"},
      {{"-j", "x", "--each", "a"}, "error: --jobs takes a number from 1 to 1024, not 'x'"},
      {{"--jobs=-1", "--each", "a"}, "error: --jobs takes a number from 1 to 1024, not '-1'"},
      {{"--jobs=1025", "--each", "a"}, "error: --jobs takes a number from 1 to 1024, not '1025'"},
      {{"--jobs=", "--each", "a"}, "error: --jobs takes a number from 1 to 1024, not ''"},
      {{"--each", "a", "--quiet=yes"}, "error: option '--quiet' takes no value"},
      {{"--each", "a", "--output-dir"}, "error: option '--output-dir' needs a value"},
      {{"--output-dir", "o", "a", "b"}, "error: option '--output-dir' needs --each"},
      {{"a", "-j2", "--recursive", "b"}, "error: option '-j' needs --each"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeBatch(ParseCommandLine(c.args)), c.expected)
        << "args: " << ::testing::PrintToString(c.args);
  }
}

TEST(ParseCommandLineTest, ElevationIsOffUnlessAsked) {
  EXPECT_FALSE(ParseCommandLine({"a", "b"}).settings.elevation);
  CommandLine command = ParseCommandLine({"a", "--elevation", "b"});
  EXPECT_EQ(command.action, CommandLine::Action::kRun);
  EXPECT_TRUE(command.settings.elevation);
  EXPECT_EQ(ParseCommandLine({"--elevation=1", "a", "b"}).error,
            "option '--elevation' takes no value");
  EXPECT_NE(UsageText().find("--elevation"), std::string_view::npos);
}

TEST(ParseCommandLineTest, AttributesAndMtextAreOffUnlessAsked) {
  const RunSettings plain = ParseCommandLine({"a", "b"}).settings;
  EXPECT_FALSE(plain.attributes);
  EXPECT_FALSE(plain.mtext);
  const RunSettings both = ParseCommandLine({"--attributes", "a", "--mtext", "b"}).settings;
  EXPECT_TRUE(both.attributes);
  EXPECT_TRUE(both.mtext);
  EXPECT_EQ(ParseCommandLine({"--mtext=yes", "a", "b"}).error, "option '--mtext' takes no value");
  for (const char* option : {"--attributes", "--mtext"}) {
    EXPECT_NE(UsageText().find(option), std::string_view::npos) << option;
  }
}

TEST(ParseCommandLineTest, BlockContentsLayersAndSpace) {
  const RunSettings plain = ParseCommandLine({"a", "b"}).settings;
  EXPECT_FALSE(plain.block_contents);
  EXPECT_EQ(plain.layers, "");
  EXPECT_EQ(plain.space, DrawingSpace::kAll);
  const RunSettings set = ParseCommandLine({"--block-contents", "--layers", "MAUER, !H*",
                                            "--space=model", "a", "b"})
                              .settings;
  EXPECT_TRUE(set.block_contents);
  EXPECT_EQ(set.layers, "MAUER, !H*");
  EXPECT_EQ(set.space, DrawingSpace::kModel);
  EXPECT_EQ(ParseCommandLine({"--space", "paper", "a", "b"}).settings.space, DrawingSpace::kPaper);
  EXPECT_EQ(ParseCommandLine({"--space", "Modell", "a", "b"}).error,
            "--space takes model, paper or all, not 'Modell'");
  EXPECT_EQ(ParseCommandLine({"--block-contents=1", "a", "b"}).error,
            "option '--block-contents' takes no value");
  for (const char* option : {"--block-contents", "--layers PATTERNS", "--space SPACE"}) {
    EXPECT_NE(UsageText().find(option), std::string_view::npos) << option;
  }
}

}  // namespace
}  // namespace tubral::cli
