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
#include "engine/testing/run_drawings.h"

namespace tubral::testing {
namespace {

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
  // Progress copies a line of at most kShortLine (64) bytes, all ASCII and without a backslash,
  // straight behind "Zeile n gelesen: ", and sends any other line through texts.AppendForDisplay.
  // "ENTITIES" with 56 blanks is 64 bytes and takes the short path; with 57 blanks it is 65 bytes
  // and takes the long one. Both paths must keep the blanks.
  for (size_t blanks : {0, 56, 57}) {  // 57 makes it longer than 64 bytes
    const std::string line = "ENTITIES" + std::string(blanks, ' ');
    // SectionSearch strips trailing blanks before comparing with ENTITIES, so every width still
    // finds the section on the drawing's fourth line. lines[0] is the "Ergebnis :" header that Run
    // always appends first.
    RunOutcome run = RunOn(CrLf({"  0", "SECTION", "  2", line, "  0", "EOF"}));
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[1], "Zeile 4 gelesen: " + line);
  }
}

// AppendSummary walks the places 0 up to kElementKindCount and prints each kind at its
// summary_place. The summary lines therefore keep that fixed order, while records and progress
// lines follow the file.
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
  // Only the circle is spelled out by hand; the other records come from Record, so a padding fault
  // shared by Record and the writer cannot hide behind both.
  EXPECT_EQ(run.output, Record("Punkt", "P", "1.500", "-2.250", "3.125") + circle +
                            Record("Bogenzentrum", "A", "10.000", "20.000", "0.000") +
                            Record("Ellipsenmittelpunkt", "E", "7.000", "8.000", "9.000"));
  // Each entity name found gets one progress line, after the section line. The last line is EOF,
  // numbered file.size() because it is the file's last line. The summary comes only after the
  // scan.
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

// A LINE gives two records, its start from groups 10/20/30 and its end from 11/21/31, which the
// summary counts as 2 Linienpunkte.
const std::string kLineRecords = Record("Linienanfang", "L", "1.000", "2.000", "3.000") +
                                 Record("Linienende", "L", "4.000", "5.000", "6.000");
const std::string kCircleRecord = Record("Kreiszentrum", "C", "7.000", "8.000", "9.000");
const std::string kArcRecord = Record("Bogenzentrum", "A", "10.000", "11.000", "12.000");
const std::string kEllipseRecord =
    Record("Ellipsenmittelpunkt", "E", "13.000", "14.000", "15.000");
const std::string kPointRecord = Record("Punkt", "P", "16.000", "17.000", "18.000");
// The text record carries the TEXT's group 1 string as an extra column.
const std::string kTextRecord =
    Record("TEXT", "T", "19.000", "20.000", "21.000", "Beschriftung");
// The block record carries the INSERT's block name from group 2 as its extra column.
const std::string kBlockRecord = Record(kBlockLabel, "B", "22.000", "23.000", "24.000", "Fenster");
// The lightweight vertices have no height and show NIL, while the classic VERTEX gives 31.000. The
// last column numbers the polyline, 1 for W and 2 for Q, so the summary reports 2 polylines with 3
// vertices.
const std::string kPolylineRecords = Record("Polylinie", "W", "25.000", "26.000", "NIL", "1") +
                                     Record("Polylinie", "W", "27.000", "28.000", "NIL", "1") +
                                     Record("Polylinie", "Q", "29.000", "30.000", "31.000", "2");

// These are the result lines shared by every run on kEveryKind: the header, the section line at 4,
// and one progress line per entity name at the line LineOf finds for it. VERTEX and SEQEND get no
// line of their own; they are read as part of the POLYLINE.
std::vector<std::string> EveryKindProgress() {
  std::vector<std::string> lines = {"Ergebnis :", Progress(4, "ENTITIES")};
  for (const char* name : {"LINE", "CIRCLE", "ARC", "ELLIPSE", "POINT", "TEXT", "INSERT",
                           "LWPOLYLINE", "POLYLINE"}) {
    lines.push_back(Progress(LineOf(kEveryKind, name), name));
  }
  // The scan's last search for a name runs to the end of the input and reports the line it stopped
  // on, the EOF at kEveryKind.size().
  lines.push_back(Progress(kEveryKind.size(), "EOF"));
  return lines;
}

// With default settings each kind of kEveryKind is written in file order, and the summary follows
// summary_place, not file order.
TEST(ExtractionRunTest, EveryKindWithAllFlagsSet) {
  RunOutcome run = RunOn(CrLf(kEveryKind));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, kLineRecords + kCircleRecord + kArcRecord + kEllipseRecord +
                            kPointRecord + kTextRecord + kBlockRecord + kPolylineRecords);
  std::vector<std::string> expected = EveryKindProgress();
  // The polyline line comes from ResultReport::Polylines as "<polylines><text><vertices>
  // Stuetzpunkten ausgegeben.", with the vertex total taken from the run's VertexCount.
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
    // Each case names its flag by pointer to member, the same way Run copies flags with
    // settings.*kind.flag into ChosenKinds.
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
    // Entities that are not wanted go through PassEntity instead of ExtractEntity, and PassEntity
    // still has to leave the scan at the next name.
    RunOutcome run = RunOn(CrLf(kEveryKind), Only(c.flag));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.records);
    // Skipped kinds still consume their header: every entity is found at
    // its own line.
    std::vector<std::string> expected = EveryKindProgress();
    // Only one summary line appears, because Count and Polylines print nothing for a count of 0.
    expected.push_back(c.summary);
    EXPECT_EQ(run.lines, expected);
  }
}

// With no kind wanted no count is above 0, so AppendSummary writes the lines read followed by
// kNothingFound. The output file is created before the scan, so it exists but stays empty.
TEST(ExtractionRunTest, AllFlagsOffWritesNothingAndCountsTheLines) {
  RunOutcome run = RunOn(CrLf(kEveryKind), AllOff());
  EXPECT_EQ(run.error, "");
  EXPECT_TRUE(run.output_exists);
  EXPECT_EQ(run.output, "");
  std::vector<std::string> expected = EveryKindProgress();
  // The count is state.LineNumber at the end of the scan, which is the EOF line,
  // kEveryKind.size().
  expected.push_back(std::to_string(kEveryKind.size()) + kNothingFound);
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.out_file_name, "");
}

// On the way to ENTITIES, the BLOCKS section is either skipped line by line or, when block
// contents are placed, read into the block definitions. Neither path hands the block's CIRCLE to a
// handler.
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
  // The POINT has no 30 group, so its height column shows NIL.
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
    // Each case, even the empty file, leaves an output file behind, because Run creates it before
    // the scan starts.
    EXPECT_TRUE(run.output_exists);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.lines, c.lines);
    EXPECT_EQ(run.out_file_name, "");
  }
}

// Run checks the names in order. An empty InFileName sets the input status and clears OutFileName
// before anything is opened. Then the input is opened, and only after that is an empty OutFileName
// reported.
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
    // Each case stops before the scan, so the result list holds only the header line Run writes
    // first.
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
    // No case creates an output file or changes the drawing: in.dxf stays the folder's only entry,
    // with its bytes intact.
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"in.dxf"});
    EXPECT_EQ(ReadFile(input), CrLf(kWorkedExample));
  }
}

// A finished run clears OutFileName. A second start on the same state therefore stops at the
// missing output name and leaves the first file as it was.
TEST(ExtractionRunTest, StartTwiceNeedsANewOutputChoice) {
  const std::string dir = MakeTempDir();
  const std::string drawing = Padded({
      "  0", "LWPOLYLINE", "  8", "0", " 10", "1", " 20", "2", " 10", "3", " 20", "4",
      "  0", "CIRCLE", "  8", "0", " 10", "5", " 20", "6", " 40", "1",
      "  0", "LWPOLYLINE", "  8", "0", " 10", "7", " 20", "8"});
  // The circle between the two polylines does not use up a polyline number, so the second
  // LWPOLYLINE is numbered 2. The first polyline has 2 vertices and the second 1, 3 in all.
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
  // Run resets Counts and VertexCount at its start, so the third run's result list matches the
  // first one.
  RunOutcome third = RunWith(state, RunSettings{});
  EXPECT_EQ(third.error, "");
  EXPECT_EQ(third.output, expected_output);
  EXPECT_EQ(third.lines, first.lines);
  // This ties the compared lists to the expected summary, so two runs that both lost their
  // polylines cannot pass as equal.
  EXPECT_EQ(first.lines.back(), "2 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben.");
}

// The circle's record survives each failure because Run's catch-all closes the writer before
// rethrowing. For a conversion or overflow error, Run also sets the input file and the current
// line number before the error leaves.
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
    // Records the failing entity wrote before its error, for example a LINE's start point ahead of
    // a bad end point.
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
    // DecimalMark feeds both field formats, so under a comma mark the circle's numbers are written
    // with commas too.
    const std::string one = c.mark == ',' ? "1,000" : "1.000";
    const std::string zero = c.mark == ',' ? "0,000" : "0.000";
    Lines file = Concat({kHead, circle, c.entity});
    // A cut-off case leaves out kTail, so no EOF is seen and the file ends on the entity's last
    // line.
    if (!c.cut_off) file = Concat({file, kTail});
    RunOutcome run = RunOn(CrLf(file), settings);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.output, Record("Kreiszentrum", "0", one, one, zero) + c.records);
    // No summary after an error, and the output choice is kept. A search
    // for a point that the cut took away shows the last line it read.
    std::vector<std::string> expected = {"Ergebnis :", Progress(4, "ENTITIES"),
                                         Progress(6, "CIRCLE"), Progress(18, c.entity[1])};
    // Only the circle cut after its layer meets both conditions, and only it gets one further
    // progress line showing the file's last line.
    if (c.error == "Read beyond end of file." && c.records.empty()) {
      expected.push_back(Progress(file.size(), file.back()));
    }
    EXPECT_EQ(run.lines, expected);
    EXPECT_NE(run.out_file_name, "");
  }
}

// Run tags a ConversionError or OverflowError with the input file and, when it names no line, with
// state.LineNumber. Concerning tags failures to open files, and RunInput and RunOutput tag
// failures to read, write and close.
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
  // Runs on real files in a fresh folder, so a missing drawing or a missing output folder fails
  // inside the open calls.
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

// Records keep the layer's bytes exactly as read. Progress converts to UTF-8 only lines that are
// not short plain ASCII.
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

// An allocation that fails anywhere in the run, here in the caller's
// reporter when the circle is found, ends it like any error: the line's
// records stay, both files are closed, and the error concerns neither file.
TEST(ExtractionRunTest, AFailedAllocationIsOutOfMemory) {
  class StarvedReporter : public RecordingReporter {
   public:
    void AppendResultLine(std::string_view line) override {
      // Three lines are kept and the fourth append, the circle's progress line, throws.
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
  // line_records is the length up to and including the CRLF after the Linienende record: the
  // LINE's two records, written before the circle was found.
  const size_t line_records = kWorkedExampleOutput.find("\r\n", kWorkedExampleOutput.find("Linienende")) + 2;
  EXPECT_EQ(files.written, kWorkedExampleOutput.substr(0, line_records));
  // Run's catch-all closed the writer before the exception left it.
  EXPECT_TRUE(files.output_closed);
  // Run clears OutFileName only after a successful end, so a failed run keeps it.
  EXPECT_EQ(state.OutFileName, "out.txt");
}

// The run's reader, writer and held records live only as long as the run:
// however it ends, the state points at none of them afterwards, and a next
// run on the same state reads and writes as the first would.
TEST(ExtractionRunTest, NothingOfARunStaysOpenInTheState) {
  // A std::runtime_error is neither a RunError nor std::bad_alloc, so it passes through Run and
  // ExtractionRun unchanged.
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
  // The reporter holds fewer lines than this, so a reporter built with it never throws.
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
    // OpenRunScope receives the state as its OpenRun and resets it in its destructor on every way
    // out. That includes a failing close after the scan and a throw from the reporter.
    EXPECT_EQ(state.Input, nullptr);
    EXPECT_EQ(state.Output, nullptr);
    EXPECT_EQ(state.Held, nullptr);

    MemoryFiles next(CrLf(kWorkedExample));
    // A run that ended in an error keeps OutFileName but a finished one clears it, so the name is
    // set again before every second run.
    state.OutFileName = "out.txt";
    RunOutcome run = RunWith(state, RunSettings{}, next);
    EXPECT_EQ(run.error, "");
    // Run resets the counters, format and flags at its start, so nothing left from the first run
    // may change these bytes or lines.
    EXPECT_EQ(next.written, kWorkedExampleOutput);
    EXPECT_EQ(run.lines, kWorkedExampleResult);
  }
}

}  // namespace
}  // namespace tubral::testing
