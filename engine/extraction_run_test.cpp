// Whole runs of the extraction engine on small drawings: what the result
// list says, which bytes reach the output file, and how a run fails.
//
// Expected records are written out from the record rules (Record() pads the
// columns to 20, 20, 16, 16 and 12 bytes); where a drawing's line numbers
// matter they are the file's own 1-based numbers.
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

namespace tubral::testing {
namespace {

const char kNothingFound[] =
    " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !";

// The block label as the output file holds it: the ü is the single byte 0xFC.
const char kBlockLabel[] = "Blockeinf\xFC" "gepunkt";

const Lines kHead = {"  0", "SECTION", "  2", "ENTITIES"};
const Lines kTail = {"  0", "ENDSEC", "  0", "EOF"};

// An ENTITIES section holding `entities`, lines 1 to 4 before them.
Lines Section(const Lines& entities) { return Concat({kHead, entities, kTail}); }

std::string Padded(const Lines& entities) { return CrLf(Section(entities)); }

RunSettings AllOff() {
  RunSettings settings;
  settings.lines = settings.polylines = settings.circles = settings.arcs = false;
  settings.ellipses = settings.blocks = settings.points = settings.texts = false;
  return settings;
}

RunSettings Only(bool RunSettings::*flag) {
  RunSettings settings = AllOff();
  settings.*flag = true;
  return settings;
}

// The drawing that the description of the record format walks through: a
// line and a circle, 36 lines.
const Lines kWorkedExample = {
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "LINE", "  8", "0", " 10", "1.0", " 20", "2.0", " 30", "0.0",
    " 11", "4.0", " 21", "6.0", " 31", "0.0",
    "  0", "CIRCLE", "  8", "WALLS", " 10", "5.0", " 20", "5.0", " 30", "0.0", " 40", "2.5",
    "  0", "ENDSEC", "  0", "EOF"};

const std::vector<std::string> kWorkedExampleResult = {
    "Ergebnis :",
    "Zeile 4 gelesen: ENTITIES",
    "Zeile 6 gelesen: LINE",
    "Zeile 22 gelesen: CIRCLE",
    "Zeile 36 gelesen: EOF",
    "1 Kreismittelpunkte ausgegeben.",
    "2 Linienpunkte ausgegeben.",
};

std::string Blanks(size_t n) { return std::string(n, ' '); }

const std::string kWorkedExampleOutput =
    Blanks(8) + "Linienanfang" + " " + Blanks(19) + "0" + " " + Blanks(11) + "1.000" + " " +
    Blanks(11) + "2.000" + " " + Blanks(7) + "0.000" + " " + "\r\n" +
    Blanks(10) + "Linienende" + " " + Blanks(19) + "0" + " " + Blanks(11) + "4.000" + " " +
    Blanks(11) + "6.000" + " " + Blanks(7) + "0.000" + " " + "\r\n" +
    Blanks(8) + "Kreiszentrum" + " " + Blanks(15) + "WALLS" + " " + Blanks(11) + "5.000" + " " +
    Blanks(11) + "5.000" + " " + Blanks(7) + "0.000" + " " + "\r\n";

TEST(ExtractionRunTest, WorkedExampleOfALineAndACircle) {
  ASSERT_EQ(kWorkedExample.size(), 36u);
  RunOutcome run = RunOn(CrLf(kWorkedExample));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.lines, kWorkedExampleResult);
  EXPECT_EQ(run.output, kWorkedExampleOutput);
  EXPECT_EQ(run.out_file_name, "");  // a finished run forgets the output choice
}

// The line that holds the section's name is shown whole, short or long
// (blanks may follow the name).
TEST(ExtractionRunTest, TheResultListShowsTheSectionLineWhole) {
  for (size_t blanks : {0, 56, 57}) {  // 57 makes it longer than 64 bytes
    const std::string line = "ENTITIES" + std::string(blanks, ' ');
    RunOutcome run = RunOn(CrLf({"  0", "SECTION", "  2", line, "  0", "EOF"}));
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[1], "Zeile 4 gelesen: " + line);
  }
}

TEST(ExtractionRunTest, CentresAndPointsWithTheSummaryInItsOwnOrder) {
  // File order differs from the summary's order; the circle has no height
  // and must not inherit the point's.
  Lines entities = {
      "  0", "POINT", "  8", "P", " 10", "1.5", " 20", "-2.25", " 30", "3.125",
      "  0", "CIRCLE", "  8", "0", " 10", "100", " 20", "50", " 40", "2",
      "  0", "ARC", "  8", "A", " 10", "10", " 20", "20", " 30", "0", " 40", "5",
      " 50", "0", " 51", "90",
      "  0", "ELLIPSE", "  8", "E", " 10", "7", " 20", "8", " 30", "9", " 11", "1",
      " 21", "0", " 31", "0", " 40", "0.5", " 41", "0", " 42", "6.283185307179586"};
  Lines file = Section(entities);
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  // The circle record exactly as the format describes it.
  const std::string circle = Blanks(8) + "Kreiszentrum" + " " + Blanks(19) + "0" + " " +
                             Blanks(9) + "100.000" + " " + Blanks(10) + "50.000" + " " +
                             Blanks(9) + "NIL" + " " + "\r\n";
  EXPECT_EQ(run.output, Record("Punkt", "P", "1.500", "-2.250", "3.125") + circle +
                            Record("Bogenzentrum", "A", "10.000", "20.000", "0.000") +
                            Record("Ellipsenmittelpunkt", "E", "7.000", "8.000", "9.000"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ergebnis :",
                           Progress(4, "ENTITIES"),
                           Progress(LineOf(file, "POINT"), "POINT"),
                           Progress(LineOf(file, "CIRCLE"), "CIRCLE"),
                           Progress(LineOf(file, "ARC"), "ARC"),
                           Progress(LineOf(file, "ELLIPSE"), "ELLIPSE"),
                           Progress(file.size(), "EOF"),
                           "1 Ellipsenmittelpunkte ausgegeben.",
                           "1 Kreismittelpunkte ausgegeben.",
                           "1 Bogenzentren ausgegeben.",
                           "1 Punkte ausgegeben.",
                       }));
}

// One entity of every kind, each with its own layer and coordinates.
const Lines kEveryKind = Section({
    "  0", "LINE", "  8", "L", " 10", "1", " 20", "2", " 30", "3",
    " 11", "4", " 21", "5", " 31", "6",
    "  0", "CIRCLE", "  8", "C", " 10", "7", " 20", "8", " 30", "9", " 40", "1",
    "  0", "ARC", "  8", "A", " 10", "10", " 20", "11", " 30", "12", " 40", "1",
    " 50", "0", " 51", "180",
    "  0", "ELLIPSE", "  8", "E", " 10", "13", " 20", "14", " 30", "15",
    " 11", "2", " 21", "0", " 31", "0", " 40", "0.5",
    "  0", "POINT", "  8", "P", " 10", "16", " 20", "17", " 30", "18",
    "  0", "TEXT", "  8", "T", " 10", "19", " 20", "20", " 30", "21", " 40", "2.5",
    "  1", "Beschriftung",
    "  0", "INSERT", "  8", "B", "  2", "Fenster", " 10", "22", " 20", "23", " 30", "24",
    "  0", "LWPOLYLINE", "  8", "W", " 90", "2", " 70", "0", " 10", "25", " 20", "26",
    " 10", "27", " 20", "28",
    "  0", "POLYLINE", "  8", "Q", " 66", "1", " 10", "0", " 20", "0", " 30", "0",
    "  0", "VERTEX", "  8", "Q", " 10", "29", " 20", "30", " 30", "31",
    "  0", "SEQEND", "  8", "Q",
});

const std::string kLineRecords = Record("Linienanfang", "L", "1.000", "2.000", "3.000") +
                                 Record("Linienende", "L", "4.000", "5.000", "6.000");
const std::string kCircleRecord = Record("Kreiszentrum", "C", "7.000", "8.000", "9.000");
const std::string kArcRecord = Record("Bogenzentrum", "A", "10.000", "11.000", "12.000");
const std::string kEllipseRecord =
    Record("Ellipsenmittelpunkt", "E", "13.000", "14.000", "15.000");
const std::string kPointRecord = Record("Punkt", "P", "16.000", "17.000", "18.000");
const std::string kTextRecord =
    Record("TEXT", "T", "19.000", "20.000", "21.000", "Beschriftung");
const std::string kBlockRecord = Record(kBlockLabel, "B", "22.000", "23.000", "24.000", "Fenster");
const std::string kPolylineRecords = Record("Polylinie", "W", "25.000", "26.000", "NIL", "1") +
                                     Record("Polylinie", "W", "27.000", "28.000", "NIL", "1") +
                                     Record("Polylinie", "Q", "29.000", "30.000", "31.000", "2");

std::vector<std::string> EveryKindProgress() {
  std::vector<std::string> lines = {"Ergebnis :", Progress(4, "ENTITIES")};
  for (const char* name : {"LINE", "CIRCLE", "ARC", "ELLIPSE", "POINT", "TEXT", "INSERT",
                           "LWPOLYLINE", "POLYLINE"}) {
    lines.push_back(Progress(LineOf(kEveryKind, name), name));
  }
  lines.push_back(Progress(kEveryKind.size(), "EOF"));
  return lines;
}

TEST(ExtractionRunTest, EveryKindWithAllFlagsSet) {
  RunOutcome run = RunOn(CrLf(kEveryKind));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, kLineRecords + kCircleRecord + kArcRecord + kEllipseRecord +
                            kPointRecord + kTextRecord + kBlockRecord + kPolylineRecords);
  std::vector<std::string> expected = EveryKindProgress();
  for (const char* summary : {
           "1 Ellipsenmittelpunkte ausgegeben.", "1 Texte ausgegeben.",
           "1 Kreismittelpunkte ausgegeben.", "1 Bogenzentren ausgegeben.",
           "2 Linienpunkte ausgegeben.", "1 Punkte ausgegeben.",
           "1 Blockeinf\xC3\xBCgepunkte ausgegeben.",
           "2 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben."}) {
    expected.push_back(summary);
  }
  EXPECT_EQ(run.lines, expected);
}

TEST(ExtractionRunTest, EachFlagWritesOnlyItsKind) {
  struct Case {
    bool RunSettings::*flag;
    std::string records;
    std::string summary;
  };
  const Case cases[] = {
      {&RunSettings::lines, kLineRecords, "2 Linienpunkte ausgegeben."},
      {&RunSettings::circles, kCircleRecord, "1 Kreismittelpunkte ausgegeben."},
      {&RunSettings::arcs, kArcRecord, "1 Bogenzentren ausgegeben."},
      {&RunSettings::ellipses, kEllipseRecord, "1 Ellipsenmittelpunkte ausgegeben."},
      {&RunSettings::points, kPointRecord, "1 Punkte ausgegeben."},
      {&RunSettings::texts, kTextRecord, "1 Texte ausgegeben."},
      {&RunSettings::blocks, kBlockRecord, "1 Blockeinf\xC3\xBCgepunkte ausgegeben."},
      {&RunSettings::polylines, kPolylineRecords,
       "2 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    RunOutcome run = RunOn(CrLf(kEveryKind), Only(c.flag));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.records);
    // Skipped kinds still consume their header: every entity is found at
    // its own line.
    std::vector<std::string> expected = EveryKindProgress();
    expected.push_back(c.summary);
    EXPECT_EQ(run.lines, expected);
  }
}

TEST(ExtractionRunTest, AllFlagsOffWritesNothingAndCountsTheLines) {
  RunOutcome run = RunOn(CrLf(kEveryKind), AllOff());
  EXPECT_EQ(run.error, "");
  EXPECT_TRUE(run.output_exists);
  EXPECT_EQ(run.output, "");
  std::vector<std::string> expected = EveryKindProgress();
  expected.push_back(std::to_string(kEveryKind.size()) + kNothingFound);
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.out_file_name, "");
}

TEST(ExtractionRunTest, TextStrings) {
  struct Case {
    const char* name;
    Lines entity;
    std::string z;
    std::string trailer;
  };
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
    RunOutcome run = RunOn(Padded(Concat({{"  0", "TEXT", "  8", "T"}, c.entity})));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Record("TEXT", "T", "1.000", "2.000", c.z, c.trailer));
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "1 Texte ausgegeben.");
  }
}

TEST(ExtractionRunTest, ATextsStringCountsWhereverItStandsInTheText) {
  // Right after the Y value, where the height would stand; before the
  // point; after it. No text takes the string of the next one.
  const Lines file = Section({
      "  0", "TEXT", "  8", "T", " 10", "3", " 20", "4", "  1", "Erster", " 40", "1",
      "  0", "TEXT", "  8", "T", "  1", "Zweiter", " 10", "5", " 20", "6", " 30", "0",
      "  0", "TEXT", "  8", "T", " 10", "7", " 20", "8", " 40", "1", "  1", "Dritter"});
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("TEXT", "T", "3.000", "4.000", "NIL", "Erster") +
                            Record("TEXT", "T", "5.000", "6.000", "0.000", "Zweiter") +
                            Record("TEXT", "T", "7.000", "8.000", "NIL", "Dritter"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "TEXT"), Progress(18, "TEXT"),
                                                 Progress(30, "TEXT"),
                                                 Progress(file.size(), "EOF"),
                                                 "3 Texte ausgegeben."}));
}

TEST(ExtractionRunTest, TextCutOffByTheEndOfTheFileHasAnEmptyString) {
  RunOutcome run = RunOn(
      CrLf(Concat({kHead, {"  0", "TEXT", "  8", "T", " 10", "1", " 20", "2", " 30", "0"}})));
  // The record is written, and then the missing end marker fails the run.
  EXPECT_EQ(run.error, "Read beyond end of file.");
  EXPECT_EQ(run.output, Record("TEXT", "T", "1.000", "2.000", "0.000", ""));
  // The search read to the end, so no final progress line follows.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "TEXT")}));
}

TEST(ExtractionRunTest, LineEndsCarryTheirOwnHeight) {
  struct Case {
    const char* name;
    Lines point_lines;
    std::string start_z, end_z;
  };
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
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                        Progress(6, "LINE"),
                                        Progress(LineOf(file, "POINT"), "POINT"),
                                        Progress(file.size(), "EOF"),
                                        "2 Linienpunkte ausgegeben.", "1 Punkte ausgegeben."}));
  }
}

TEST(ExtractionRunTest, BlockInsertNamesAndLayersAreWrittenByteForByte) {
  const std::string layer = "M\xF6" "bel";
  const std::string block = "T\xFC" "r-Gr\xF6\xDF" "e";
  const Lines file = Section({"  0", "INSERT", "  8", layer, "  2", block, " 10", "1.5", " 20",
                              "2.5", " 30", "0", " 41", "1", " 42", "1", " 50", "0"});
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  // The label's ü is one byte, so the label needs three blanks.
  EXPECT_EQ(run.output.substr(0, 21), "   Blockeinf\xFC" "gepunkt ");
  EXPECT_EQ(run.output, Record(kBlockLabel, layer, "1.500", "2.500", "0.000", block));
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "INSERT"), Progress(file.size(), "EOF"),
                                                 "1 Blockeinf\xC3\xBCgepunkte ausgegeben."}));
}

TEST(ExtractionRunTest, LightweightPolylinesGiveOneRecordPerVertex) {
  // Bulges and widths between the vertices are passed over.
  RunOutcome run = RunOn(Padded({
      "  0", "LWPOLYLINE", "  8", "W", " 90", "4", " 70", "1", " 43", "0.0",
      " 10", "0", " 20", "0", " 42", "0.4142",
      " 10", "10", " 20", "0", " 40", "0.5", " 41", "0.5",
      " 10", "10", " 20", "10", " 42", "-1",
      " 10", "0", " 20", "10",
      "  0", "LWPOLYLINE", "  8", "W", " 90", "3", " 70", "0",
      " 10", "1", " 20", "1", " 10", "2", " 20", "2", " 42", "1", " 10", "3", " 20", "3"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Polylinie", "W", "0.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "W", "10.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "W", "10.000", "10.000", "NIL", "1") +
                            Record("Polylinie", "W", "0.000", "10.000", "NIL", "1") +
                            Record("Polylinie", "W", "1.000", "1.000", "NIL", "2") +
                            Record("Polylinie", "W", "2.000", "2.000", "NIL", "2") +
                            Record("Polylinie", "W", "3.000", "3.000", "NIL", "2"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "2 Polylinien mit insgesamt 7 Stuetzpunkten ausgegeben.");
}

TEST(ExtractionRunTest, LightweightPolylineVerticesRepeatTheFirstHeight) {
  // A height after the first vertex is read by the header and kept for
  // every vertex; a single-vertex polyline writes one record.
  RunOutcome run = RunOn(Padded({
      "  0", "POINT", "  8", "P", " 10", "0", " 20", "0", " 30", "9",
      "  0", "LWPOLYLINE", "  8", "S", " 90", "1", " 10", "5", " 20", "6",
      "  0", "LWPOLYLINE", "  8", "H", " 10", "1", " 20", "2", " 30", "4.5",
      " 10", "3", " 20", "4"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Punkt", "P", "0.000", "0.000", "9.000") +
                            Record("Polylinie", "S", "5.000", "6.000", "NIL", "1") +
                            Record("Polylinie", "H", "1.000", "2.000", "4.500", "2") +
                            Record("Polylinie", "H", "3.000", "4.000", "4.500", "2"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "2 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben.");
}

TEST(ExtractionRunTest, ALightweightPolylineVertexWithAYOfCodeZeroTextIsOnlyAValue) {
  // A Y value that reads "  0" stands where values stand, so it never ends
  // the polyline, on the first vertex or a later one.
  struct Case {
    const char* name;
    Lines vertices;
    std::string output;
    std::string summary;
  };
  const Case cases[] = {
      {"on the first vertex",
       {" 10", "1", " 20", "  0", " 10", "3", " 20", "4", " 10", "5", " 20", "6"},
       Record("Polylinie", "W", "1.000", "0.000", "NIL", "1") +
           Record("Polylinie", "W", "3.000", "4.000", "NIL", "1") +
           Record("Polylinie", "W", "5.000", "6.000", "NIL", "1"),
       "1 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben."},
      {"on a later vertex",
       {" 10", "1", " 20", "2", " 10", "3", " 20", "  0", " 10", "5", " 20", "6"},
       Record("Polylinie", "W", "1.000", "2.000", "NIL", "1") +
           Record("Polylinie", "W", "3.000", "0.000", "NIL", "1") +
           Record("Polylinie", "W", "5.000", "6.000", "NIL", "1"),
       "1 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines file = Section(Concat({{"  0", "LWPOLYLINE", "  8", "W", " 90", "3", " 70", "0"},
                                       c.vertices,
                                       {"  0", "POINT", "  8", "P", " 10", "7", " 20", "8"}}));
    RunOutcome run = RunOn(CrLf(file));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.output + Record("Punkt", "P", "7.000", "8.000", "NIL"));
    EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                   Progress(6, "LWPOLYLINE"),
                                                   Progress(LineOf(file, "POINT"), "POINT"),
                                                   Progress(file.size(), "EOF"),
                                                   "1 Punkte ausgegeben.", c.summary}));
  }
}

TEST(ExtractionRunTest, ClassicPolylinesAndNumberingAcrossBothForms) {
  // VERTEX layers are not read; each vertex has its own height or NIL; an
  // empty classic polyline still takes a number.
  RunOutcome run = RunOn(Padded({
      "  0", "LWPOLYLINE", "  8", "A", " 10", "0", " 20", "0",
      "  0", "POLYLINE", "  8", "PL", " 66", "1", " 10", "0.0", " 20", "0.0", " 30", "0.0",
      " 70", "8",
      "  0", "VERTEX", "  8", "PL", " 10", "1", " 20", "2", " 30", "3", " 70", "32",
      "  0", "VERTEX", "  8", "other", " 10", "4", " 20", "5", " 30", "6", " 70", "32",
      "  0", "VERTEX", "  8", "PL", " 10", "7", " 20", "8", " 70", "32",
      "  0", "SEQEND", "  8", "PL",
      "  0", "LWPOLYLINE", "  8", "B", " 10", "5", " 20", "5",
      "  0", "POLYLINE", "  8", "E", " 66", "1", " 10", "0", " 20", "0", " 30", "0", " 70", "0",
      "  0", "SEQEND", "  8", "E",
      "  0", "LWPOLYLINE", "  8", "C", " 10", "9", " 20", "9"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Polylinie", "A", "0.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "PL", "1.000", "2.000", "3.000", "2") +
                            Record("Polylinie", "PL", "4.000", "5.000", "6.000", "2") +
                            Record("Polylinie", "PL", "7.000", "8.000", "NIL", "2") +
                            Record("Polylinie", "B", "5.000", "5.000", "NIL", "3") +
                            Record("Polylinie", "C", "9.000", "9.000", "NIL", "5"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "5 Polylinien mit insgesamt 6 Stuetzpunkten ausgegeben.");
}

TEST(ExtractionRunTest, ClassicPolylineWithoutVerticesCountsAsOne) {
  const Lines seqend = Section({"  0", "POLYLINE", "  8", "0", " 66", "1", " 10", "0", " 20",
                                "0", " 30", "0", "  0", "SEQEND", "  8", "0"});
  const Lines cut_off = Concat({kHead, {"  0", "POLYLINE", "  8", "0"}});
  for (const Lines* file : {&seqend, &cut_off}) {
    RunOutcome run = RunOn(CrLf(*file));
    EXPECT_EQ(run.error, file == &seqend ? "" : "Read beyond end of file.");
    EXPECT_EQ(run.output, "");
    std::vector<std::string> expected = {"Ergebnis :", Progress(4, "ENTITIES"),
                                         Progress(6, "POLYLINE")};
    if (file == &seqend) {
      expected.push_back(Progress(file->size(), "EOF"));
      // A counted polyline is an element found, so no "nothing found" line.
      expected.push_back("1 Polylinien mit insgesamt 0 Stuetzpunkten ausgegeben.");
    }
    EXPECT_EQ(run.lines, expected);
  }
}

TEST(ExtractionRunTest, EntitiesOfBlockDefinitionsAreNotExtracted) {
  const Lines file = {
      "  0", "SECTION", "  2", "BLOCKS",
      "  0", "BLOCK", "  8", "0", "  2", "Sym", " 70", "0", " 10", "0", " 20", "0", " 30", "0",
      "  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "1", " 30", "0", " 40", "1",
      "  0", "ENDBLK", "  8", "0",
      "  0", "ENDSEC",
      "  0", "SECTION", "  2", "ENTITIES",
      "  0", "POINT", "  8", "0", " 10", "2", " 20", "3",
      "  0", "ENDSEC", "  0", "EOF"};
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Punkt", "0", "2.000", "3.000", "NIL"));
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{"Ergebnis :", Progress(LineOf(file, "ENTITIES"), "ENTITIES"),
                                      Progress(LineOf(file, "POINT"), "POINT"),
                                      Progress(file.size(), "EOF"), "1 Punkte ausgegeben."}));
}

TEST(ExtractionRunTest, DrawingsWithoutElementsReportTheLinesRead) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty file", "", {"Ergebnis :", Progress(1, ""), std::string("1") + kNothingFound}},
      {"end-of-file byte first", "\x1A  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
       {"Ergebnis :", Progress(1, ""), std::string("1") + kNothingFound}},
      {"no ENTITIES line",
       CrLf({"  0", "SECTION", "  2", "BLOCKS", "  0", "CIRCLE", "  8", "0", " 10", "1", " 20",
             "1", "  0", "ENDSEC", "  0", "EOF"}),
       {"Ergebnis :", Progress(16, "EOF"), std::string("16") + kNothingFound}},
      {"nothing in the ENTITIES section", CrLf(Concat({kHead, kTail})),
       {"Ergebnis :", Progress(4, "ENTITIES"), Progress(8, "EOF"),
        std::string("8") + kNothingFound}},
      {"only unknown entities",
       Padded({"  0", "HATCH", "  8", "0", "  0", "MTEXT", "  8", "0", "  1", "Hallo"}),
       {"Ergebnis :", Progress(4, "ENTITIES"), Progress(18, "EOF"),
        std::string("18") + kNothingFound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(c.bytes);
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(run.output_exists);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.lines, c.lines);
    EXPECT_EQ(run.out_file_name, "");
  }
}

TEST(ExtractionRunTest, MissingFileNames) {
  const std::string dir = MakeTempDir();
  const std::string input = dir + "/in.dxf";
  WriteFile(input, CrLf(kWorkedExample));
  struct Case {
    const char* name;
    std::string in, out;
    std::string input_status, output_status, error;
  };
  const Case cases[] = {
      {"no input", "", dir + "/out.txt", "Keine DXF-Datei ausgew\xC3\xA4hlt !", "", ""},
      {"neither", "", "", "Keine DXF-Datei ausgew\xC3\xA4hlt !", "", ""},
      {"no output", input, "", "", "Keine Ausgabedatei ausgew\xC3\xA4hlt !", ""},
      // The input is opened before the output name is looked at.
      {"no output, input missing", dir + "/missing.dxf", "", "", "", "File not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExtractionState state;
    state.InFileName = c.in;
    state.OutFileName = c.out;
    RunOutcome run = RunWith(state, RunSettings{});
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.lines, std::vector<std::string>{"Ergebnis :"});
    EXPECT_EQ(run.input_status, c.input_status);
    EXPECT_EQ(run.output_status, c.output_status);
    if (!c.input_status.empty()) {
      EXPECT_EQ(run.input_highlight, StatusHighlight::kError);
    }
    if (!c.output_status.empty()) {
      EXPECT_EQ(run.output_highlight, StatusHighlight::kError);
    }
    EXPECT_EQ(run.out_file_name, "");
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"in.dxf"});
    EXPECT_EQ(ReadFile(input), CrLf(kWorkedExample));
  }
}

TEST(ExtractionRunTest, AnExistingOutputFileIsEmptiedFirst) {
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

TEST(ExtractionRunTest, StartTwiceNeedsANewOutputChoice) {
  const std::string dir = MakeTempDir();
  const std::string drawing = Padded({
      "  0", "LWPOLYLINE", "  8", "0", " 10", "1", " 20", "2", " 10", "3", " 20", "4",
      "  0", "CIRCLE", "  8", "0", " 10", "5", " 20", "6", " 40", "1",
      "  0", "LWPOLYLINE", "  8", "0", " 10", "7", " 20", "8"});
  const std::string expected_output = Record("Polylinie", "0", "1.000", "2.000", "NIL", "1") +
                                      Record("Polylinie", "0", "3.000", "4.000", "NIL", "1") +
                                      Record("Kreiszentrum", "0", "5.000", "6.000", "NIL") +
                                      Record("Polylinie", "0", "7.000", "8.000", "NIL", "2");
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = dir + "/first.txt";
  WriteFile(state.InFileName, drawing);

  RunOutcome first = RunWith(state, RunSettings{});
  EXPECT_EQ(first.error, "");
  EXPECT_EQ(first.output, expected_output);
  EXPECT_EQ(state.OutFileName, "");

  RunOutcome second = RunWith(state, RunSettings{});
  EXPECT_EQ(second.error, "");
  EXPECT_EQ(second.lines, std::vector<std::string>{"Ergebnis :"});
  EXPECT_EQ(second.output_status, "Keine Ausgabedatei ausgew\xC3\xA4hlt !");
  EXPECT_EQ(second.output_highlight, StatusHighlight::kError);
  EXPECT_EQ(ReadFile(dir + "/first.txt"), expected_output);

  // A new choice runs afresh: counters and polyline numbers start again.
  state.OutFileName = dir + "/third.txt";
  RunOutcome third = RunWith(state, RunSettings{});
  EXPECT_EQ(third.error, "");
  EXPECT_EQ(third.output, expected_output);
  EXPECT_EQ(third.lines, first.lines);
  EXPECT_EQ(first.lines.back(), "2 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben.");
}

TEST(ExtractionRunTest, ErrorsInTheDrawingStopTheRunAndKeepEarlierRecords) {
  // A good circle on lines 5 to 16, then the failing entity with its name on
  // line 18.
  const Lines circle = {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "1",
                        " 30", "0", " 40", "1"};
  struct Case {
    const char* name;
    char mark;
    Lines entity;
    bool cut_off;  // the file ends with the entity's last line
    std::string error;
    std::string records;  // written after the circle's
  };
  const Case cases[] = {
      {"letters", '.', {"  0", "POINT", "  8", "0", " 10", "abc", " 20", "2"}, false,
       "'abc' is not a valid floating point value.", ""},
      {"a tab before Y", '.', {"  0", "POINT", "  8", "0", " 10", "1", " 20", "\t2"}, false,
       "'\t2' is not a valid floating point value.", ""},
      {"the message shows the normalised height", '.',
       {"  0", "POINT", "  8", "0", " 10", "1", " 20", "2", " 30", "1,,5"}, false,
       "'1.,5' is not a valid floating point value.", ""},
      {"two points under a comma mark", ',',
       {"  0", "POINT", "  8", "0", " 10", "1.234.5", " 20", "2"}, false,
       "'1,234.5' is not a valid floating point value.", ""},
      {"overflow", '.', {"  0", "POINT", "  8", "0", " 10", "1e999", " 20", "2"}, false,
       "Floating point overflow.", ""},
      {"negative overflow of a height", '.',
       {"  0", "ARC", "  8", "0", " 10", "1", " 20", "2", " 30", "-1E400"}, false,
       "Floating point overflow.", ""},
      {"circle cut off after its layer", '.', {"  0", "CIRCLE", "  8", "0"}, true,
       "Read beyond end of file.", ""},
      {"point cut off after its X", '.', {"  0", "POINT", "  8", "0", " 10", "5"}, true,
       "'' is not a valid floating point value.", ""},
      {"line cut off before its end", '.',
       {"  0", "LINE", "  8", "0", " 10", "2", " 20", "3", " 30", "0"}, true,
       "Read beyond end of file.", Record("Linienanfang", "0", "2.000", "3.000", "0.000")},
      {"bad end point", '.',
       {"  0", "LINE", "  8", "0", " 10", "2", " 20", "3", " 11", "x1", " 21", "4"}, false,
       "'x1' is not a valid floating point value.",
       Record("Linienanfang", "0", "2.000", "3.000", "NIL")},
      {"bad lightweight vertex", '.',
       {"  0", "LWPOLYLINE", "  8", "0", " 10", "2", " 20", "3", " 10", "4", " 20", "?"},
       false, "'?' is not a valid floating point value.",
       Record("Polylinie", "0", "2.000", "3.000", "NIL", "1")},
      {"bad classic vertex", '.',
       {"  0", "POLYLINE", "  8", "0", " 66", "1", "  0", "VERTEX", "  8", "0", " 10", "2",
        " 20", "3", " 30", "4", "  0", "VERTEX", "  8", "0", " 10", "--1", " 20", "5"},
       false, "'--1' is not a valid floating point value.",
       Record("Polylinie", "0", "2.000", "3.000", "4.000", "1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSettings settings;
    settings.DecimalMark = c.mark;
    const std::string one = c.mark == ',' ? "1,000" : "1.000";
    const std::string zero = c.mark == ',' ? "0,000" : "0.000";
    Lines file = Concat({kHead, circle, c.entity});
    if (!c.cut_off) file = Concat({file, kTail});
    RunOutcome run = RunOn(CrLf(file), settings);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.output, Record("Kreiszentrum", "0", one, one, zero) + c.records);
    // No summary after an error, and the output choice is kept. A search
    // for a point that the cut took away shows the last line it read.
    std::vector<std::string> expected = {"Ergebnis :", Progress(4, "ENTITIES"),
                                         Progress(6, "CIRCLE"), Progress(18, c.entity[1])};
    if (c.error == "Read beyond end of file." && c.records.empty()) {
      expected.push_back(Progress(file.size(), file.back()));
    }
    EXPECT_EQ(run.lines, expected);
    EXPECT_NE(run.out_file_name, "");
  }
}

TEST(ExtractionRunTest, ErrorsNameTheirFileAndANumbersLine) {
  const Lines bad_y = {"  0", "POINT", "  8", "0", " 10", "1", " 20", "x"};
  const Lines huge_x = {"  0", "ARC", "  8", "0", " 10", "1e999", " 20", "2"};
  struct Case {
    const char* name;
    std::function<RunOutcome()> run;
    ErrorFile file;
    uint64_t line;
  };
  const auto run_memory = [](std::function<void(MemoryFiles&)> setup) {
    MemoryFiles files(CrLf(kWorkedExample));
    setup(files);
    ExtractionState state;
    state.InFileName = "in.dxf";
    state.OutFileName = "out.txt";
    return RunWith(state, RunSettings{}, files);
  };
  const auto run_named = [](std::string in, std::string out) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/in.dxf", CrLf(kWorkedExample));
    ExtractionState state;
    state.InFileName = dir + in;
    state.OutFileName = dir + out;
    return RunWith(state, RunSettings{});
  };
  const Case cases[] = {
      // The Y value stands on line 8 of the entity, which starts on line 5.
      {"a bad number", [&] { return RunOn(CrLf(Concat({kHead, bad_y, kTail}))); },
       ErrorFile::kInput, 12},
      {"an overflow", [&] { return RunOn(CrLf(Concat({kHead, huge_x, kTail}))); },
       ErrorFile::kInput, 10},
      {"a missing drawing", [&] { return run_named("/missing.dxf", "/out.txt"); },
       ErrorFile::kInput, 0},
      {"a missing output folder", [&] { return run_named("/in.dxf", "/no/out.txt"); },
       ErrorFile::kOutput, 0},
      {"a failing read", [&] { return run_memory([](MemoryFiles& f) { f.fail_read_after = 10; }); },
       ErrorFile::kInput, 0},
      {"a failing write", [&] { return run_memory([](MemoryFiles& f) { f.fail_write = true; }); },
       ErrorFile::kOutput, 0},
      {"a failing close", [&] { return run_memory([](MemoryFiles& f) { f.fail_close = true; }); },
       ErrorFile::kOutput, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = c.run();
    EXPECT_NE(run.error, "");
    EXPECT_EQ(run.error_file, c.file);
    EXPECT_EQ(run.error_line, c.line);
  }
}

// A file the run cannot open, set up by `setup` beside the input in.dxf
// and the output out.txt of a fresh directory.
struct UnopenableCase {
  const char* name;
  std::function<void(const std::string& dir, ExtractionState&)> setup;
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
  const std::vector<std::string> before = DirectoryEntries(dir);
  const std::string out_name = state.OutFileName;
  RunOutcome run = RunWith(state, RunSettings{});
  EXPECT_EQ(run.error, c.error);
  EXPECT_EQ(run.lines, std::vector<std::string>{"Ergebnis :"});
  EXPECT_EQ(DirectoryEntries(dir), before);
  EXPECT_EQ(ReadFile(dir + "/in.dxf"), drawing);
  EXPECT_EQ(run.out_file_name, out_name);
}

TEST(ExtractionRunTest, FilesThatCannotBeOpened) {
  const UnopenableCase cases[] = {
      {"missing input",
       [](const std::string& dir, ExtractionState& state) {
         state.InFileName = dir + "/missing.dxf";
       },
       "File not found."},
      {"input below a plain file",
       [](const std::string& dir, ExtractionState& state) {
         state.InFileName = dir + "/in.dxf/x.dxf";
       },
       "Invalid filename."},
      {"input in a missing directory",
       [](const std::string& dir, ExtractionState& state) {
         state.InFileName = dir + "/nowhere/in.dxf";
       },
       kOnWindows ? "Invalid filename." : "File not found."},
      {"a directory as input",
       [](const std::string& dir, ExtractionState& state) {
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
  for (const UnopenableCase& c : cases) ExpectRefused(c);
}

TEST(ExtractionRunTest, NamesThatCannotBeOpenedOnPosix) {
  if (kOnWindows) {
    GTEST_SKIP() << "Windows has its own codes for over-long names, and symbolic links "
                    "need special rights there";
  }
  const UnopenableCase cases[] = {
      {"input name too long",
       [](const std::string& dir, ExtractionState& state) {
         state.InFileName = dir + "/" + std::string(300, 'a') + ".dxf";
       },
       "Invalid filename."},
      {"input in a loop of links",
       [](const std::string& dir, ExtractionState& state) {
         std::filesystem::create_symlink(dir + "/loop2", dir + "/loop1");
         std::filesystem::create_symlink(dir + "/loop1", dir + "/loop2");
         state.InFileName = dir + "/loop1";
       },
       "Invalid filename."},
  };
  for (const UnopenableCase& c : cases) ExpectRefused(c);
}

TEST(ExtractionRunTest, FilesHeldOrProtectedOnWindows) {
  if (!kOnWindows) GTEST_SKIP() << "sharing modes and the read-only attribute are Windows'";
  const UnopenableCase cases[] = {
      {"input held open for writing by another program",
       [](const std::string& dir, ExtractionState&) { HoldForWriting(dir + "/in.dxf"); },
       "I/O error 32."},
      {"output held open for writing by another program",
       [](const std::string& dir, ExtractionState&) {
         WriteFile(dir + "/out.txt", "old");
         HoldForWriting(dir + "/out.txt");
       },
       "I/O error 32."},
  };
  for (const UnopenableCase& c : cases) {
    ExpectRefused(c);
    ReleaseHeldFiles();
  }
}

TEST(ExtractionRunTest, ReadOnlyOutputOnWindows) {
  if (!kOnWindows) GTEST_SKIP() << "the read-only attribute is Windows'";
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/out.txt", "old");
  std::filesystem::permissions(PathOf(dir + "/out.txt"), std::filesystem::perms::all,
                               std::filesystem::perm_options::remove);
  if (std::ofstream(PathOf(dir + "/out.txt"), std::ios::app).good()) {
    GTEST_SKIP() << "this system lets the tests write to read-only files (Wine run by root)";
  }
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
  const std::vector<std::string> before = DirectoryEntries(dir);
  RunOutcome run = RunWith(state, RunSettings{});
  EXPECT_EQ(run.error, "I/O error 32.");
  EXPECT_EQ(run.lines, std::vector<std::string>{"Ergebnis :"});
  EXPECT_EQ(ReadFile(dir + "/in.dxf"), drawing);
  EXPECT_EQ(DirectoryEntries(dir), before);
  EXPECT_FALSE(std::filesystem::is_symlink(dir + "/in.dxf"));
}

TEST(ExtractionRunTest, TheInputIsNeverTheOutput) {
  ExpectInputRefusedAsOutput("same path", [](const std::string& dir) { return dir + "/in.dxf"; });
  ExpectInputRefusedAsOutput("same file, other spelling",
                             [](const std::string& dir) { return dir + "/./in.dxf"; });
  ExpectInputRefusedAsOutput("hard link", [](const std::string& dir) {
    std::filesystem::create_hard_link(dir + "/in.dxf", dir + "/hard.txt");
    return dir + "/hard.txt";
  });
}

TEST(ExtractionRunTest, TheInputIsNeverTheOutputThroughSymbolicLinks) {
  if (kOnWindows) GTEST_SKIP() << "symbolic links need special rights on Windows";
  ExpectInputRefusedAsOutput("symbolic link", [](const std::string& dir) {
    std::filesystem::create_symlink(dir + "/in.dxf", dir + "/soft.txt");
    return dir + "/soft.txt";
  });
  ExpectInputRefusedAsOutput("through a linked directory", [](const std::string& dir) {
    std::filesystem::create_directory_symlink(dir, dir + "/again");
    return dir + "/again/in.dxf";
  });
}

TEST(ExtractionRunTest, TheInputIsNeverTheOutputInWindowsSpellings) {
  if (!kOnWindows) GTEST_SKIP() << "only Windows names are case-blind and take backslashes";
  ExpectInputRefusedAsOutput("other case", [](const std::string& dir) { return dir + "/IN.DXF"; });
  ExpectInputRefusedAsOutput("backslashes and ..", [](const std::string& dir) {
    std::string name = dir + "/sub/../in.dxf";
    std::filesystem::create_directory(dir + "/sub");
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  });
}

TEST(ExtractionRunTest, NamesWithUmlauts) {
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
  EXPECT_EQ(DirectoryEntries(folder),
            (std::vector<std::string>{"Ergebnis \xC3\xA4.txt", "Stra\xC3\x9F" "e.dxf"}));
}

TEST(ExtractionRunTest, LineEndsOfEveryKindReadAlike) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string mixed;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (size_t i = 0; i < kWorkedExample.size(); ++i) mixed += kWorkedExample[i] + ends[i % 3];
  const Case cases[] = {
      {"CR LF", CrLf(kWorkedExample)},
      {"LF", JoinLines(kWorkedExample, "\n")},
      {"CR", JoinLines(kWorkedExample, "\r")},
      {"mixed", mixed},
      {"no end after the last line",
       CrLf(kWorkedExample).substr(0, CrLf(kWorkedExample).size() - 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(c.bytes);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.lines, kWorkedExampleResult);
    EXPECT_EQ(run.output, kWorkedExampleOutput);
  }
}

TEST(ExtractionRunTest, AnEmptyLastLineIsStillRead) {
  RunOutcome run = RunOn(CrLf(kWorkedExample) + "\r\n");
  std::vector<std::string> expected = kWorkedExampleResult;
  expected[4] = Progress(37, "");
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.output, kWorkedExampleOutput);
}

TEST(ExtractionRunTest, TheEndOfFileByteEndsTheInput) {
  const Lines circle = {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "1",
                        " 30", "0", " 40", "1"};
  const std::string rest = CrLf({"  0", "CIRCLE", "  8", "0", " 10", "2", " 20", "2"}) +
                           CrLf(kTail);
  struct Case {
    const char* name;
    std::string bytes;
    std::string last_progress;
  };
  const Case cases[] = {
      {"between lines", CrLf(Concat({kHead, circle, {"  0"}})) + "\x1A" + rest,
       Progress(17, "  0")},
      {"inside a line", CrLf(Concat({kHead, circle, {"  0"}})) + "CIR\x1A" "CLE\r\n" + rest,
       Progress(18, "CIR")},
  };
  // What follows the byte is never seen, the end marker included: the
  // drawing counts as cut there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(c.bytes);
    EXPECT_EQ(run.error, "Read beyond end of file.");
    EXPECT_EQ(run.output, Record("Kreiszentrum", "0", "1.000", "1.000", "0.000"));
    EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                   Progress(6, "CIRCLE"), c.last_progress}));
  }
}

TEST(ExtractionRunTest, AHeightOnTheLastLineWithoutLineEnd) {
  RunOutcome run =
      RunOn(CrLf(Concat({kHead, {"  0", "POINT", "  8", "0", " 10", "1", " 20", "2", " 30"}})) +
            "7.5");
  // The height is read whole; the drawing, which has no end marker, fails.
  EXPECT_EQ(run.error, "Read beyond end of file.");
  EXPECT_EQ(run.output, Record("Punkt", "0", "1.000", "2.000", "7.500"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "POINT")}));
}

TEST(ExtractionRunTest, NumbersAsReadAndWritten) {
  struct Case {
    char mark;
    uint8_t digits_xy, digits_z;
    std::string x, y, z;              // as the drawing holds them
    std::string out_x, out_y, out_z;  // as the record shows them
  };
  const Case cases[] = {
      // Zero of either sign has no minus; a negative value rounded to zeros keeps it.
      {'.', 3, 3, "-0.0", "-0.0004", "-0", "0.000", "-0.000", "0.000"},
      {'.', 3, 3, "-0.0005", "-0.00004", "1e-999", "-0.001", "0.000", "0.000"},
      // The other decimal mark is read; the chosen one is written.
      {',', 3, 3, "12.5", "12,5", "  7.25  ", "12,500", "12,500", "7,250"},
      {'.', 3, 3, "12,5", "+.5", ".", "12.500", "0.500", "0.000"},
      {'.', 0, 0, "2.5", "-2.5", "1234.5678", "3", "-3", "1235"},
      {',', 0, 0, "100", "50", "0.5", "100", "50", "1"},
      // Plan coordinates show 18 digits of the double; heights keep 15 - DigitsZ.
      {'.', 6, 6, "123456789012.3456", "1", "1234.5678", "123456789012.345596", "1.000000",
       "1234.567800"},
      {'.', 6, 6, "0.125", "2.675", "1e9", "0.125000", "2.675000", "1E9"},
      {'.', 2, 6, "0.125", "2.675", "123456789.123456", "0.13", "2.67", "123456789.000000"},
      {'.', 3, 3, "1e300", "-1.5e20", "1E3", "1.00000000000000005E300", "-1.5E20",
       "1000.000"},
      // Places above 6 are taken as 6.
      {'.', 7, 9, "0.5", "-1", "2.25", "0.500000", "-1.000000", "2.250000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " " + c.y + " " + c.z);
    RunSettings settings;
    settings.DecimalMark = c.mark;
    settings.DigitsXY = c.digits_xy;
    settings.DigitsZ = c.digits_z;
    RunOutcome run =
        RunOn(Padded({"  0", "POINT", "  8", "0", " 10", c.x, " 20", c.y, " 30", c.z}), settings);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Record("Punkt", "0", c.out_x, c.out_y, c.out_z));
  }
}

TEST(ExtractionRunTest, LongLinesAreReadAndWrittenWhole) {
  // Longer than any block the reader takes at once.
  std::string text(700000, 'x');
  text.front() = 'A';
  text.back() = 'Z';
  const std::string layer = "Eine_Ebene_mit_25_Zeichen";  // 25 bytes shift the columns by 5
  ASSERT_EQ(layer.size(), 25u);
  RunOutcome run = RunOn(Padded({"  0", "TEXT", "  8", layer, " 10", "1", " 20", "2", " 30",
                                 "0", "  1", text, "  0", "POINT", "  8", "0", " 10", "3",
                                 " 20", "4"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Blanks(16) + "TEXT " + layer + " " + Blanks(11) + "1.000 " + Blanks(11) +
                            "2.000 " + Blanks(7) + "0.000 " + text + "\r\n" +
                            Record("Punkt", "0", "3.000", "4.000", "NIL"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "1 Punkte ausgegeben.");
}

TEST(ExtractionRunTest, CountsAndLineNumbersPast65535) {
  // 65537 single-vertex polylines: eight lines each, 524304 lines in all.
  const int kPolylines = 65537;
  std::string drawing = CrLf(kHead);
  std::string expected_output;
  for (int i = 1; i <= kPolylines; ++i) {
    drawing += "  0\r\nLWPOLYLINE\r\n  8\r\n0\r\n 10\r\n" + std::to_string(i) +
               "\r\n 20\r\n0.5\r\n";
    expected_output += Record("Polylinie", "0", std::to_string(i) + ".000", "0.500", "NIL",
                              std::to_string(i));
  }
  drawing += CrLf(kTail);
  RunOutcome run = RunOn(drawing);
  EXPECT_EQ(run.error, "");
  EXPECT_TRUE(run.output == expected_output) << "output differs";
  ASSERT_EQ(run.lines.size(), 1u + 1u + kPolylines + 1u + 1u);
  EXPECT_EQ(run.lines[1 + 8192], Progress(4 + 8192 * 8 - 6, "LWPOLYLINE"));
  EXPECT_EQ(run.lines[1 + 65536], Progress(4 + 65536 * 8 - 6, "LWPOLYLINE"));
  EXPECT_EQ(run.lines[1 + 65537], Progress(524294, "LWPOLYLINE"));
  EXPECT_EQ(run.lines[kPolylines + 2], Progress(524304, "EOF"));
  EXPECT_EQ(run.lines.back(), "65537 Polylinien mit insgesamt 65537 Stuetzpunkten ausgegeben.");
  // Progress of the bytes read ends with the whole file.
  ASSERT_FALSE(run.progress.empty());
  const std::pair<uint64_t, uint64_t> whole(drawing.size(), drawing.size());
  EXPECT_EQ(run.progress.back(), whole);
  for (size_t i = 1; i < run.progress.size(); ++i) {
    EXPECT_LE(run.progress[i - 1].first, run.progress[i].first);
  }
}

TEST(ExtractionRunTest, ProgressLinesAreUtf8WhileRecordsKeepTheFileBytes) {
  const std::string layer = "\xC4u\xDF" "en";  // Äußen
  const Lines file = Concat({kHead,
                             {"  0", "POINT", "  8", layer, " 10", "1", " 20", "2",
                              "  0", "ENDSEC", "  0", "EOF", "999", "Gr\xE4" "ben \x80 \x9F"}});
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Punkt", layer, "1.000", "2.000", "NIL"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ergebnis :", Progress(4, "ENTITIES"), Progress(6, "POINT"),
                           Progress(file.size(), "Gr\xC3\xA4" "ben \xE2\x82\xAC \xC5\xB8"),
                           "1 Punkte ausgegeben."}));
}

TEST(ExtractionRunTest, ReadingInSmallPiecesChangesNothing) {
  for (size_t piece : {1, 2, 3, 7, 4096}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE("piece " + std::to_string(piece) + (end[0] == '\r' ? " CR" : " LF"));
      MemoryFiles files(JoinLines(kWorkedExample, end));
      files.piece = piece;
      ExtractionState state;
      state.InFileName = "in.dxf";
      state.OutFileName = "out.txt";
      RunOutcome run = RunWith(state, RunSettings{}, files);
      EXPECT_EQ(run.error, "");
      EXPECT_EQ(run.lines, kWorkedExampleResult);
      EXPECT_EQ(files.written, kWorkedExampleOutput);
    }
  }
}

TEST(ExtractionRunTest, AFailedLastWriteIsAnErrorAndNotASuccess) {
  for (bool at_close : {false, true}) {
    SCOPED_TRACE(at_close ? "close fails" : "write fails");
    MemoryFiles files(CrLf(kWorkedExample));
    files.fail_write = !at_close;
    files.fail_close = at_close;
    ExtractionState state;
    state.InFileName = "in.dxf";
    state.OutFileName = "out.txt";
    RunOutcome run = RunWith(state, RunSettings{}, files);
    EXPECT_EQ(run.error, "Disk full.");
    // Everything up to the last progress line, and no summary after it.
    EXPECT_EQ(run.lines, std::vector<std::string>(kWorkedExampleResult.begin(),
                                                  kWorkedExampleResult.begin() + 5));
    EXPECT_EQ(run.out_file_name, "out.txt");
  }
}

TEST(ExtractionRunTest, AReadFailureStopsTheRunWithRecordsKept) {
  // Reading fails where line 33 begins, after the circle has been written.
  const std::string drawing = CrLf(kWorkedExample);
  MemoryFiles files(drawing);
  files.fail_read_after = CrLf(Lines(kWorkedExample.begin(), kWorkedExample.begin() + 32)).size();
  files.read_error = 5;
  ExtractionState state;
  state.InFileName = "in.dxf";
  state.OutFileName = "out.txt";
  RunOutcome run = RunWith(state, RunSettings{}, files);
  EXPECT_EQ(run.error, "File access denied.");
  EXPECT_EQ(run.lines, std::vector<std::string>(kWorkedExampleResult.begin(),
                                                kWorkedExampleResult.begin() + 4));
  EXPECT_EQ(files.written, kWorkedExampleOutput);
  EXPECT_TRUE(files.output_closed);
  EXPECT_EQ(run.out_file_name, "out.txt");
}

// An allocation that fails anywhere in the run, here in the caller's
// reporter when the circle is found, ends it like any error: the line's
// records stay, both files are closed, and the error concerns neither file.
TEST(ExtractionRunTest, AFailedAllocationIsOutOfMemory) {
  class StarvedReporter : public RecordingReporter {
   public:
    void AppendResultLine(std::string_view line) override {
      if (lines.size() == 3) throw std::bad_alloc();
      RecordingReporter::AppendResultLine(line);
    }
  };
  MemoryFiles files(CrLf(kWorkedExample));
  ExtractionState state;
  state.InFileName = "in.dxf";
  state.OutFileName = "out.txt";
  StarvedReporter reporter;
  try {
    ExtractionRun(state, RunSettings{}, reporter, files);
    FAIL() << "the run succeeded";
  } catch (const OutOfMemoryError& error) {
    EXPECT_EQ(ErrorText(error), "Out of memory.");
    EXPECT_EQ(error.file(), ErrorFile::kNone);
  }
  EXPECT_EQ(reporter.lines, std::vector<std::string>(kWorkedExampleResult.begin(),
                                                     kWorkedExampleResult.begin() + 3));
  const size_t line_records = kWorkedExampleOutput.find("\r\n", kWorkedExampleOutput.find("Linienende")) + 2;
  EXPECT_EQ(files.written, kWorkedExampleOutput.substr(0, line_records));
  EXPECT_TRUE(files.output_closed);
  EXPECT_EQ(state.OutFileName, "out.txt");
}

// The run's reader, writer and held records live only as long as the run:
// however it ends, the state points at none of them afterwards, and a next
// run on the same state reads and writes as the first would.
TEST(ExtractionRunTest, NothingOfARunStaysOpenInTheState) {
  class ReporterThatMayThrow : public RecordingReporter {
   public:
    explicit ReporterThatMayThrow(size_t throw_at) : throw_at_(throw_at) {}
    void AppendResultLine(std::string_view line) override {
      if (lines.size() == throw_at_) throw std::runtime_error("the reporter failed");
      RecordingReporter::AppendResultLine(line);
    }

   private:
    size_t throw_at_;
  };
  // A circle's records are held when its Y value fails to convert.
  const Lines bad_circle = {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "x"};
  constexpr size_t kNever = std::numeric_limits<size_t>::max();
  struct Case {
    const char* name;
    std::string drawing;
    bool fail_close;
    size_t reporter_throws_at;
  };
  const Case cases[] = {
      {"a run that ends normally", CrLf(kWorkedExample), false, kNever},
      {"a bad number", Padded(bad_circle), false, kNever},
      {"a failing close", CrLf(kWorkedExample), true, kNever},
      {"a reporter that throws", CrLf(kWorkedExample), false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files(c.drawing);
    files.fail_close = c.fail_close;
    ExtractionState state;
    state.InFileName = "in.dxf";
    state.OutFileName = "out.txt";
    ReporterThatMayThrow reporter(c.reporter_throws_at);
    try {
      ExtractionRun(state, RunSettings{}, reporter, files);
    } catch (...) {
    }
    EXPECT_EQ(state.Input, nullptr);
    EXPECT_EQ(state.Output, nullptr);
    EXPECT_EQ(state.Held, nullptr);

    MemoryFiles next(CrLf(kWorkedExample));
    state.OutFileName = "out.txt";
    RunOutcome run = RunWith(state, RunSettings{}, next);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(next.written, kWorkedExampleOutput);
    EXPECT_EQ(run.lines, kWorkedExampleResult);
  }
}

}  // namespace
}  // namespace tubral::testing
