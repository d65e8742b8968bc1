/*
 * Checks ParseCommandLine and UsageText with gtest. Most tests are tables of argument lists: each
 * parse is reduced to one line by Describe or DescribeBatch and compared with the expected text,
 * so a new case is usually one row. On failure, the arguments are printed. Other tests read single
 * fields: the point-file settings, the three switches, the encodings, and block contents, layers
 * and space. They also check that the usage text mentions the options they cover.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tubral::cli {
namespace {

// One line that says everything a parse decided, so each case is one row.
std::string Describe(const CommandLine& command) {
  using Action = CommandLine::Action;
  // Help, version and errors are described by themselves alone. Only a run reports names, kinds,
  // digit counts and mark, since those are the fields the table rows compare.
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
  // Kinds are listed in this fixed order whatever order the command gave, so
  // "--kinds=arcs,lines,arcs" reads as kinds=lines,arcs. When no kind is chosen, the line shows
  // kinds=none.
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
    // The mark appears as two upper-case hex digits of its byte, e.g. ',' as 2C, and as "locale"
    // when no mark was given. The cast to unsigned char keeps a byte above 0x7F from printing
    // sign-extended.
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

// The kinds part of a run with the default, every kind chosen.
constexpr const char* kAll = "kinds=lines,polylines,circles,arcs,ellipses,blocks,points,texts";

TEST(ParseCommandLineTest, AcceptsEveryWrittenForm) {
  const std::string all = kAll;
  // The rows cover each written form of a value: separate, glued to a short name, after '=',
  // repeated, empty, and with leading zeros. They also cover names after "--" and a lone "-". The
  // last three rows show help and version ending the parse before names are counted.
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
      {{"--format=gsi16", "--number-tag", "PNR", "a", "b"}, "run a b " + all + " xy=3 z=3 mark=locale"},
      {{"--help"}, "help"},
      {{"a", "b", "c", "-h", "--bogus"}, "help"},
      {{"--digits-xy", "2", "--version", "a"}, "version"},
  };
  // Each failure prints its arguments, so a bad row can be found without a counter.
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseCommandLine(c.args)), c.expected)
        << "args: " << ::testing::PrintToString(c.args);
  }
}

// A mark that would make the output's numbers read as others, or its
// fields fall apart, is bad usage: each kind, in UTF-8 as typed.
TEST(CommandLineTest, DecimalMarksThatMakeNumbersUnreadableAreRefused) {
  // Each refused mark is given as typed and must yield the same message, which repeats the
  // argument unchanged.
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
  // Only the mark= part is searched for, since the rest of the line is the default run.
  for (const auto& [mark, hex] : taken) {
    const std::string described = Describe(ParseCommandLine({"--decimal-mark", mark, "a", "b"}));
    EXPECT_NE(described.find(std::string(" mark=") + hex), std::string::npos) << described;
  }
}

TEST(ParseCommandLineTest, PointFileOptions) {
  // One parse sets every point-file option; "0500" shows that --number-start accepts leading zeros
  // and gives 500.
  const CommandLine command = ParseCommandLine(
      {"--format", "csv", "--separator=tab", "--no-header", "--columns", "number,attr:H,x",
       "--number-tag", "PNR", "--number-start", "0500", "--code-tag", "CODE", "a", "b"});
  ASSERT_EQ(command.action, CommandLine::Action::kRun) << command.error;
  const PointFileSettings& file = command.settings.point_file;
  EXPECT_EQ(command.settings.format, OutputFormat::kCsv);
  EXPECT_EQ(file.separator, '\t');
  EXPECT_FALSE(file.header);
  ASSERT_EQ(file.columns.size(), 3u);
  EXPECT_EQ(file.columns[1].tag, "H");
  EXPECT_EQ(file.number_tag, "PNR");
  EXPECT_EQ(file.number_start, 500u);
  EXPECT_EQ(file.code_tag, "CODE");
  // --separator is the first point-file option after --format, so it is the one recorded; a line
  // with only --format records none.
  EXPECT_EQ(command.point_option, "--separator");
  EXPECT_EQ(ParseCommandLine({"--format=gsi16", "a", "b"}).point_option, "");
}

TEST(ParseCommandLineTest, ReportsWhatIsWrong) {
  const std::string kinds =
      "; the kinds are lines,polylines,circles,arcs,ellipses,blocks,points,texts";
  // The rows show the order of checks. An unknown option or bad value is reported where it stands,
  // so '--bogus' before '--help' is an error, while missing or extra names are judged only at the
  // end. After "--", "--help" is just a third name. "-hk" is unknown because a switch takes no
  // glued text, and the twenty-digit count is refused without overflowing.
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
  // Reduces a parse to its batch fields: an error, "two names" for the two-name form, or the
  // drawings in order followed by dir, jobs and the flags that are set.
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
  // The rows show several rules. --each works wherever it stands, and --jobs accepts leading
  // zeros. A "-q" after "--" is read as a drawing. A bad --jobs value is refused as soon as it is
  // read, even before --each. A missing --each is reported by the first batch option's written
  // form, '-j' for "-j2".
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

TEST(ParseCommandLineTest, SwitchesAreOffUnlessAsked) {
  // Each switch is reached through a pointer to its RunSettings member, so the same four checks
  // run for all three: off by default, on when given, refused with "=1", and listed in the usage
  // text.
  const struct {
    const char* option;
    bool RunSettings::*setting;
  } switches[] = {
      {"--elevation", &RunSettings::elevation},
      {"--attributes", &RunSettings::attributes},
      {"--mtext", &RunSettings::mtext},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.option);
    EXPECT_FALSE(ParseCommandLine({"a", "b"}).settings.*s.setting);
    const CommandLine command = ParseCommandLine({"a", s.option, "b"});
    EXPECT_EQ(command.action, CommandLine::Action::kRun);
    EXPECT_TRUE(command.settings.*s.setting);
    // The temporary string lives until the end of the full expression, so the view the vector
    // holds stays valid through the parse.
    EXPECT_EQ(ParseCommandLine({std::string(s.option) + "=1", "a", "b"}).error,
              "option '" + std::string(s.option) + "' takes no value");
    EXPECT_NE(UsageText().find(s.option), std::string_view::npos);
  }
}

TEST(ParseCommandLineTest, Encodings) {
  // Without the options, the input code page stays 0 and the output is not UTF-8.
  const RunSettings plain = ParseCommandLine({"a", "b"}).settings;
  EXPECT_EQ(plain.input_code_page, 0u);
  EXPECT_FALSE(plain.output_utf8);
  struct Case {
    std::vector<std::string_view> args;
    unsigned input_code_page;
    bool output_utf8;
  };
  // The rows show that names such as "dos850" and "UTF8" are accepted. They also show that
  // --input-encoding utf-8 sets code page 65001 while leaving output_utf8 false.
  const Case cases[] = {
      {{"--input-encoding", "ANSI_1250"}, 1250, false},
      {{"--input-encoding=dos850"}, 850, false},
      {{"--input-encoding", "GB2312"}, 936, false},
      {{"--input-encoding", "utf-8"}, 65001, false},
      {{"--output-encoding", "utf-8"}, 0, true},
      {{"--output-encoding=UTF8"}, 0, true},
      {{"--output-encoding", "windows-1252"}, 0, false},
      {{"--output-encoding", "ANSI_1252"}, 0, false},
  };
  for (const Case& c : cases) {
    // Each row gives only options; the two names are appended so every parse is a run.
    std::vector<std::string_view> args = c.args;
    args.insert(args.end(), {"a", "b"});
    const CommandLine command = ParseCommandLine(args);
    EXPECT_EQ(command.error, "") << args[0];
    EXPECT_EQ(command.settings.input_code_page, c.input_code_page) << args[0];
    EXPECT_EQ(command.settings.output_utf8, c.output_utf8) << args[0];
  }
  // An unknown name and a known page that isn't one of the two outputs each get their own message.
  EXPECT_EQ(ParseCommandLine({"--input-encoding", "ANSI_1259", "a", "b"}).error,
            "--input-encoding takes a code page such as ANSI_1250, DOS850, GB2312 or UTF-8, "
            "not 'ANSI_1259'");
  EXPECT_EQ(ParseCommandLine({"--output-encoding", "ANSI_1250", "a", "b"}).error,
            "--output-encoding takes windows-1252 or utf-8, not 'ANSI_1250'");
  for (const char* option : {"--input-encoding NAME", "--output-encoding NAME"}) {
    EXPECT_NE(UsageText().find(option), std::string_view::npos) << option;
  }
}

TEST(ParseCommandLineTest, BlockContentsLayersAndSpace) {
  // Defaults: no block contents, an empty layer list, and all spaces.
  const RunSettings plain = ParseCommandLine({"a", "b"}).settings;
  EXPECT_FALSE(plain.block_contents);
  EXPECT_EQ(plain.layers, "");
  EXPECT_EQ(plain.space, DrawingSpace::kAll);
  // The layer list is kept verbatim, spaces and '!' included. --space matches its values exactly,
  // so "Modell" is refused.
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
