// Whole runs on texts, lines and block inserts: their strings, heights and
// names as the records show them.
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

// Each case puts its groups behind a TEXT on layer T and expects the code-1 value as the record's
// trailer exactly as given, with blanks, high bytes and a NUL byte included.
TEST(EntityRunTest, TextStrings) {
  struct Case {
    const char* name;
    Lines entity;
    std::string z;
    std::string trailer;
  };
  // The z column is 0.000 where a 30 group of 0 stands, and NIL in the one case without a 30
  // group; the 40 text height never fills it.
  const Case cases[] = {
      {"blanks around the string are kept",
       {" 10", "1", " 20", "2", " 30", "0", " 40", "2.5", "  1", "  Hallo Welt  ", " 50", "0"},
       "0.000", "  Hallo Welt  "},
      {"umlauts are copied byte for byte",
       {" 10", "1", " 20", "2", " 30", "0", " 40", "2.5", "  1", "Stra\xDF" "e \xE4\xF6\xFC\x80"},
       "0.000", "Stra\xDF" "e \xE4\xF6\xFC\x80"},
      {"an alignment point ( 11) is not the string's code",
       {" 10", "1", " 20", "2", " 30", "0", " 40", "2.5", " 72", "1", " 11", "3", " 21", "4",
        " 31", "0", "  1", "Mitte"},
       "0.000", "Mitte"},
      {"only the code line 1 gives the string, not a value holding \"  1\"",
       {" 10", "1", " 20", "2", " 30", "0", "  7", "ISO  10", "  1", "Text"},
       "0.000", "Text"},
      {"a NUL byte inside the string",
       {" 10", "1", " 20", "2", " 30", "0", "  1", std::string("vor\0nach", 8)}, "0.000",
       std::string("vor\0nach", 8)},
      {"a text without height",
       {" 10", "1", " 20", "2", " 40", "2.5", "  1", "Ohne"}, "NIL", "Ohne"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a run of its own, so every output holds just the one record.
    RunOutcome run = RunOn(Padded(Concat({{"  0", "TEXT", "  8", "T"}, c.entity})));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Record("TEXT", "T", "1.000", "2.000", c.z, c.trailer));
    ASSERT_FALSE(run.lines.empty());
    // The last report line is the summary, which counts the one text written.
    EXPECT_EQ(run.lines.back(), "1 Texte ausgegeben.");
  }
}


TEST(EntityRunTest, ATextsStringCountsWhereverItStandsInTheText) {
  // Right after the Y value, where the height would stand; before the
  // point; after it. No text takes the string of the next one.
  const Lines file = Section({
      "  0", "TEXT", "  8", "T", " 10", "3", " 20", "4", "  1", "Erster", " 40", "1",
      "  0", "TEXT", "  8", "T", "  1", "Zweiter", " 10", "5", " 20", "6", " 30", "0",
      "  0", "TEXT", "  8", "T", " 10", "7", " 20", "8", " 40", "1", "  1", "Dritter"});
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  // The first and third texts have no 30 group, so their heights are NIL; only the second, whose
  // string comes before its point, shows 0.000.
  EXPECT_EQ(run.output, Record("TEXT", "T", "3.000", "4.000", "NIL", "Erster") +
                            Record("TEXT", "T", "5.000", "6.000", "0.000", "Zweiter") +
                            Record("TEXT", "T", "7.000", "8.000", "NIL", "Dritter"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "TEXT"), Progress(18, "TEXT"),
                                                 Progress(30, "TEXT"),
                                                 Progress(file.size(), "EOF"),
                                                 "3 Texte ausgegeben."}));
}


TEST(EntityRunTest, TextCutOffByTheEndOfTheFileHasAnEmptyString) {
  // The text ends after its 30 value, before any code-1 line, and nothing follows it in the input.
  RunOutcome run = RunOn(
      CrLf(Concat({kHead, {"  0", "TEXT", "  8", "T", " 10", "1", " 20", "2", " 30", "0"}})));
  // The record is written, and then the missing end marker fails the run.
  EXPECT_EQ(run.error, "Read beyond end of file.");
  // The record is written with what was read, so its trailer is empty.
  EXPECT_EQ(run.output, Record("TEXT", "T", "1.000", "2.000", "0.000", ""));
  // The search read to the end, so no final progress line follows.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "TEXT")}));
}


// 30 belongs only to the start record and 31 only to the end record; a missing one shows NIL on
// its own record without borrowing the other's.
TEST(EntityRunTest, LineEndsCarryTheirOwnHeight) {
  struct Case {
    const char* name;
    Lines point_lines;
    std::string start_z, end_z;
  };
  // In the last case the 39 and 210 groups between the points leave both records alone, and -7.25
  // is shown with three decimals.
  const Case cases[] = {
      {"both heights",
       {" 10", "0", " 20", "0", " 30", "5", " 11", "10", " 21", "10", " 31", "7"}, "5.000",
       "7.000"},
      {"no heights", {" 10", "0", " 20", "0", " 11", "10", " 21", "10"}, "NIL", "NIL"},
      {"start height only",
       {" 10", "0", " 20", "0", " 30", "5", " 11", "10", " 21", "10"}, "5.000", "NIL"},
      {"end height only",
       {" 10", "0", " 20", "0", " 11", "10", " 21", "10", " 31", "7"}, "NIL", "7.000"},
      {"other codes before the end point",
       {" 10", "0", " 20", "0", " 30", "5", " 39", "2", "210", "0", " 11", "10", " 21", "10",
        " 31", "-7.25"},
       "5.000", "-7.250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A point right behind shows that the line consumed exactly its lines.
    const Lines file = Section(Concat({{"  0", "LINE", "  8", "L"}, c.point_lines,
                                       {"  0", "POINT", "  8", "P", " 10", "8", " 20", "9"}}));
    RunOutcome run = RunOn(CrLf(file));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Record("Linienanfang", "L", "0.000", "0.000", c.start_z) +
                              Record("Linienende", "L", "10.000", "10.000", c.end_z) +
                              Record("Punkt", "P", "8.000", "9.000", "NIL"));
    // The one LINE writes two records, so the summary counts two line points.
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                        Progress(6, "LINE"),
                                        Progress(LineOf(file, "POINT"), "POINT"),
                                        Progress(file.size(), "EOF"),
                                        "2 Linienpunkte ausgegeben.", "1 Punkte ausgegeben."}));
  }
}


// The layer and the block name hold single-byte umlauts that are not UTF-8, and they must reach
// the record unchanged.
TEST(EntityRunTest, BlockInsertNamesAndLayersAreWrittenByteForByte) {
  const std::string layer = "M\xF6" "bel";
  const std::string block = "T\xFC" "r-Gr\xF6\xDF" "e";
  // Scale 1 and rotation 0 add nothing to the trailer, which holds only the block's name.
  const Lines file = Section({"  0", "INSERT", "  8", layer, "  2", block, " 10", "1.5", " 20",
                              "2.5", " 30", "0", " 41", "1", " 42", "1", " 50", "0"});
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  // The label's ü is one byte, so the label needs three blanks.
  EXPECT_EQ(run.output.substr(0, 21), "   Blockeinf\xFC" "gepunkt ");
  EXPECT_EQ(run.output, Record(kBlockLabel, layer, "1.500", "2.500", "0.000", block));
  // Unlike the record's label, the summary line spells ü in UTF-8, as the bytes C3 BC.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "INSERT"), Progress(file.size(), "EOF"),
                                                 "1 Blockeinf\xC3\xBCgepunkte ausgegeben."}));
}

}  // namespace
}  // namespace tubral::testing
