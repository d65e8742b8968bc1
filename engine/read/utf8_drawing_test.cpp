// Drawings that store their texts as UTF-8 ($ACADVER AC1021 and later):
// the texts reach the output file in Windows-1252 and the result list and
// error texts in UTF-8; older drawings keep their bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

// A header with `version` lines (the $ACADVER group, or none), then a text
// and a block insert with UTF-8 names, then a comment in UTF-8 as last line.
std::string Drawing(const Lines& version) {
  Lines lines = {"  0", "SECTION", "  2", "HEADER"};
  lines.insert(lines.end(), version.begin(), version.end());
  Lines rest = {"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES",
                "  0", "TEXT", "  8", "B\xC3\xA4ume", " 10", "1", " 20", "2",
                " 40", "2.5", "  1", "Stra\xC3\x9F" "e \xCE\xA9 \xF0\x9F\x98\x80 \xE4",
                "  0", "INSERT", "  8", "0", "  2", "Stra\xC3\x9F" "e", " 10", "3", " 20", "4",
                "  0", "ENDSEC", "  0", "EOF", "999", "Gr\xC3\xBC\xC3\x9F" "e"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return CrLf(lines);
}

const char kBlockLabel[] = "Blockeinf\xFC" "gepunkt";

// The records and the last result line of Drawing(), texts converted.
const std::string kConverted =
    Record("TEXT", "B\xE4ume", "1.000", "2.000", "NIL", "Stra\xDF" "e \\U+03A9 \\U+1F600 \xE4") +
    Record(kBlockLabel, "0", "3.000", "4.000", "NIL", "Stra\xDF" "e");
const std::string kShownAsUtf8 = "Gr\xC3\xBC\xC3\x9F" "e";

// The same with the drawing's bytes kept.
const std::string kKept =
    Record("TEXT", "B\xC3\xA4ume", "1.000", "2.000", "NIL",
           "Stra\xC3\x9F" "e \xCE\xA9 \xF0\x9F\x98\x80 \xE4") +
    Record(kBlockLabel, "0", "3.000", "4.000", "NIL", "Stra\xC3\x9F" "e");
const std::string kShownAsWindows1252 = "Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8" "e";

TEST(Utf8Drawing, TheVersionDecidesWhetherTextsAreConverted) {
  struct Case {
    const char* name;
    Lines version;
    bool utf8;
  };
  const Case cases[] = {
      {"no $ACADVER", {"  9", "$INSBASE", " 10", "0.0"}, false},
      {"AC1018 (2004)", {"  9", "$ACADVER", "  1", "AC1018"}, false},
      {"AC1021 (2007)", {"  9", "$ACADVER", "  1", "AC1021"}, true},
      {"AC1032 (2018)", {"  9", "$ACADVER", "  1", "AC1032"}, true},
      {"a later version", {"  9", "$ACADVER", "  1", "AC10400"}, true},
      {"code with one blank", {"  9", "$ACADVER", " 1", "AC1024"}, true},
      {"bare code", {"  9", "$ACADVER", "1", "AC1027"}, true},
      {"not a code 1 line", {"  9", "$ACADVER", "  3", "AC1021"}, false},
      {"not a number", {"  9", "$ACADVER", "  1", "AC1021a"}, false},
      {"a short number", {"  9", "$ACADVER", "  1", "AC999"}, false},
      {"name not alone on its line", {"  9", "$ACADVER ", "  1", "AC1021"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(Drawing(c.version));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.utf8 ? kConverted : kKept);
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[run.lines.size() - 3],
              "Zeile 42 gelesen: " + (c.utf8 ? kShownAsUtf8 : kShownAsWindows1252));
  }
}

TEST(Utf8Drawing, ErrorTextsShowTheDrawingsText) {
  struct Case {
    const char* version;
    std::string x;
    std::string error;
  };
  const Case cases[] = {
      {"AC1021", "B\xC3\xA4ume", "'B\xC3\xA4ume' is not a valid floating point value."},
      {"AC1021", "B\xE4ume", "'B\xC3\xA4ume' is not a valid floating point value."},
      {"AC1018", "B\xC3\xA4ume", "'B\xC3\x83\xC2\xA4ume' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    RunOutcome run = RunOn(CrLf({"  9", "$ACADVER", "  1", c.version, "  0", "SECTION", "  2",
                                 "ENTITIES", "  0", "CIRCLE", "  8", "0", " 10", c.x}));
    EXPECT_EQ(run.error, c.error) << c.version;
    EXPECT_EQ(run.error_line, 14u);
  }
}

TEST(Utf8Drawing, ARunAfterAUtf8DrawingReadsTheNextOneAsItsOwn) {
  ExtractionState state;
  const std::string dir = MakeTempDir();
  state.InFileName = dir + "/a.dxf";
  WriteFile(state.InFileName, Drawing({"  9", "$ACADVER", "  1", "AC1021"}));
  state.OutFileName = dir + "/a.txt";
  EXPECT_EQ(RunWith(state, RunSettings{}).output, kConverted);
  WriteFile(state.InFileName, Drawing({}));
  state.OutFileName = dir + "/b.txt";
  EXPECT_EQ(RunWith(state, RunSettings{}).output, kKept);
}

}  // namespace
}  // namespace tubral::testing
