// Point files on one small drawing with every kind: the bytes of each
// layout, point numbers from an attribute and from the counter, codes, the
// quoting of texts, a record without height, negative values, both marks.
#include "engine/write/point_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

// Every kind once; the polyline's vertices have no height, the text holds
// both separators and a quote, the insert has the attributes PNR and CODE.
const Lines kEveryKind = {
    "  0", "LINE", "  8", "L", " 10", "-1.5", " 20", "2.25", " 30", "0",
    " 11", "3", " 21", "-4", " 31", "1",
    "  0", "LWPOLYLINE", "  8", "P", " 90", "2", " 10", "1", " 20", "2", " 10", "-3", " 20", "-4",
    "  0", "CIRCLE", "  8", "K", " 10", "5", " 20", "6", " 30", "0.5", " 40", "1",
    "  0", "ARC", "  8", "B", " 10", "7", " 20", "8", " 30", "0", " 40", "1", " 50", "0",
    " 51", "90",
    "  0", "ELLIPSE", "  8", "E", " 10", "9", " 20", "10", " 30", "0", " 11", "1", " 21", "0",
    " 31", "0", " 40", "0.5",
    "  0", "INSERT", "  8", "V", " 66", "1", "  2", "PUNKT", " 10", "100", " 20", "200",
    " 30", "45.5",
    "  0", "ATTRIB", "  8", "V", " 10", "0", " 20", "0", "  1", "1001", "  2", "PNR", " 70", "0",
    "  0", "ATTRIB", "  8", "V", " 10", "0", " 20", "0", "  1", "GR", "  2", "CODE", " 70", "0",
    "  0", "SEQEND", "  8", "V",
    "  0", "POINT", "  8", "X", " 10", "-0.0004", " 20", "12", " 30", "3",
    "  0", "TEXT", "  8", "T", " 10", "1", " 20", "1", " 30", "0", "  1", "Haus \"A\", Nord; 1",
};

// Sets only the layout and the decimal mark; every other setting keeps its default.
RunSettings Format(OutputFormat format, char mark = '.') {
  RunSettings settings;
  settings.format = format;
  settings.DecimalMark = mark;
  return settings;
}

// Takes point numbers from the PNR attribute and codes from the CODE attribute; in kEveryKind only
// the insert has them.
RunSettings Numbered(OutputFormat format) {
  RunSettings settings = Format(format);
  settings.point_file.number_tag = "PNR";
  settings.point_file.code_tag = "CODE";
  return settings;
}

// The drawing's numbers with the mark `mark`, as the user's files write
// them when that is their mark.
Lines WithMark(char mark) {
  Lines lines = kEveryKind;
  // Walks the value lines at odd indices. Values after group codes 1, 8 and 2 (text, layer and
  // name) keep their dots.
  for (size_t i = 1; i < lines.size(); i += 2) {
    if (lines[i - 1] == "  1" || lines[i - 1] == "  8" || lines[i - 1] == "  2") continue;
    for (char& c : lines[i]) c = c == '.' ? mark : c;
  }
  return lines;
}

TEST(PointFiles, CsvWithEitherMark) {
  // Uses the default csv columns and header, the decimal point and ',' as separator.
  const RunOutcome point = RunOn(EntitiesDrawing(kEveryKind), Format(OutputFormat::kCsv));
  EXPECT_EQ(point.error, "");
  // Polyline vertices without height leave z empty while their name field holds "1". The text
  // record is quoted for its ',' and '"', and -0.0004 keeps its sign as -0.000. The \xFC byte
  // shows a label staying Windows-1252 when the output is not UTF-8.
  EXPECT_EQ(point.output,
            "kind,layer,x,y,z,name\r\n"
            "Linienanfang,L,-1.500,2.250,0.000,\r\n"
            "Linienende,L,3.000,-4.000,1.000,\r\n"
            "Polylinie,P,1.000,2.000,,1\r\n"
            "Polylinie,P,-3.000,-4.000,,1\r\n"
            "Kreiszentrum,K,5.000,6.000,0.500,\r\n"
            "Bogenzentrum,B,7.000,8.000,0.000,\r\n"
            "Ellipsenmittelpunkt,E,9.000,10.000,0.000,\r\n"
            "Blockeinf\xFCgepunkt,V,100.000,200.000,45.500,PUNKT\r\n"
            "Punkt,X,-0.000,12.000,3.000,\r\n"
            "TEXT,T,1.000,1.000,0.000,\"Haus \"\"A\"\", Nord; 1\"\r\n");
  const RunOutcome comma =
      RunOn(EntitiesDrawing(WithMark(',')), Format(OutputFormat::kCsv, ','));
  EXPECT_EQ(comma.error, "");
  // With the comma mark the separator becomes ';', and the text record is still quoted, now for
  // its ';' and its quotes.
  EXPECT_EQ(comma.output,
            "kind;layer;x;y;z;name\r\n"
            "Linienanfang;L;-1,500;2,250;0,000;\r\n"
            "Linienende;L;3,000;-4,000;1,000;\r\n"
            "Polylinie;P;1,000;2,000;;1\r\n"
            "Polylinie;P;-3,000;-4,000;;1\r\n"
            "Kreiszentrum;K;5,000;6,000;0,500;\r\n"
            "Bogenzentrum;B;7,000;8,000;0,000;\r\n"
            "Ellipsenmittelpunkt;E;9,000;10,000;0,000;\r\n"
            "Blockeinf\xFCgepunkt;V;100,000;200,000;45,500;PUNKT\r\n"
            "Punkt;X;-0,000;12,000;3,000;\r\n"
            "TEXT;T;1,000;1,000;0,000;\"Haus \"\"A\"\", Nord; 1\"\r\n");
  // The result list is today's, whatever the layout.
  EXPECT_EQ(point.lines, RunOn(EntitiesDrawing(kEveryKind)).lines);
}

TEST(PointFiles, ChosenColumnsSeparatorAndNoHeader) {
  RunSettings settings = Format(OutputFormat::kCsv);
  // attr:pnr matches the tag PNR in any case.
  ASSERT_EQ(ParseColumns("number,block,attr:pnr,attributes,code,z", settings.point_file.columns),
            "");
  settings.point_file.separator = '\t';
  settings.point_file.header = false;
  settings.point_file.number_start = 7;
  settings.attributes = true;  // changes the trailer only, not these columns
  const RunOutcome run = RunOn(EntitiesDrawing(kEveryKind), settings);
  EXPECT_EQ(run.error, "");
  // Without number_tag every record counts from 7, the insert with PNR 1001 included. Without
  // code_tag the code column is the layer. Block and attribute columns are empty except on the
  // insert.
  EXPECT_EQ(run.output,
            "7\t\t\t\tL\t0.000\r\n"
            "8\t\t\t\tL\t1.000\r\n"
            "9\t\t\t\tP\t\r\n"
            "10\t\t\t\tP\t\r\n"
            "11\t\t\t\tK\t0.500\r\n"
            "12\t\t\t\tB\t0.000\r\n"
            "13\t\t\t\tE\t0.000\r\n"
            "14\tPUNKT\t1001\tPNR=1001 CODE=GR\tV\t45.500\r\n"
            "15\t\t\t\tX\t3.000\r\n"
            "16\t\t\t\tT\t0.000\r\n");
  // A blank separator quotes the texts that hold one.
  RunSettings blank = Format(OutputFormat::kPenzd);
  blank.point_file.separator = ' ';
  ASSERT_EQ(ParseColumns("number,name", blank.point_file.columns), "");
  // The first 31 bytes cover records 1 to 7 and the start of 8. An empty name still leaves the
  // blank separator after the number.
  EXPECT_EQ(RunOn(EntitiesDrawing(kEveryKind), blank).output.substr(0, 31),
            "1 \r\n2 \r\n3 1\r\n4 1\r\n5 \r\n6 \r\n7 \r\n8");
  // The tenth record, the text, is quoted because it holds blanks.
  EXPECT_NE(RunOn(EntitiesDrawing(kEveryKind), blank).output.find("10 \"Haus \"\"A\"\", Nord; 1\"\r\n"),
            std::string::npos);
}

TEST(PointFiles, PenzdAndPnezdWithNumbersAndCodesFromAttributes) {
  const RunOutcome penzd = RunOn(EntitiesDrawing(kEveryKind), Numbered(OutputFormat::kPenzd));
  EXPECT_EQ(penzd.error, "");
  // The insert takes number 1001 and code GR from its attributes. The counter, not advanced by it,
  // gives the next record 8, and the other codes are layers.
  EXPECT_EQ(penzd.output,
            "1,-1.500,2.250,0.000,L\r\n"
            "2,3.000,-4.000,1.000,L\r\n"
            "3,1.000,2.000,,P\r\n"
            "4,-3.000,-4.000,,P\r\n"
            "5,5.000,6.000,0.500,K\r\n"
            "6,7.000,8.000,0.000,B\r\n"
            "7,9.000,10.000,0.000,E\r\n"
            "1001,100.000,200.000,45.500,GR\r\n"
            "8,-0.000,12.000,3.000,X\r\n"
            "9,1.000,1.000,0.000,T\r\n");
  const RunOutcome pnezd = RunOn(EntitiesDrawing(kEveryKind), Numbered(OutputFormat::kPnezd));
  // pnezd writes Y before X; otherwise the lines match penzd.
  EXPECT_EQ(pnezd.output,
            "1,2.250,-1.500,0.000,L\r\n"
            "2,-4.000,3.000,1.000,L\r\n"
            "3,2.000,1.000,,P\r\n"
            "4,-4.000,-3.000,,P\r\n"
            "5,6.000,5.000,0.500,K\r\n"
            "6,8.000,7.000,0.000,B\r\n"
            "7,10.000,9.000,0.000,E\r\n"
            "1001,200.000,100.000,45.500,GR\r\n"
            "8,12.000,-0.000,3.000,X\r\n"
            "9,1.000,1.000,0.000,T\r\n");
  // The result lines do not depend on the order of the columns.
  EXPECT_EQ(pnezd.lines.back(), penzd.lines.back());
}

TEST(PointFiles, Gsi16Words) {
  const RunOutcome run = RunOn(EntitiesDrawing(kEveryKind), Numbered(OutputFormat::kGsi16));
  EXPECT_EQ(run.error, "");
  // Each block starts with "*11", a four-digit block number and the point number. Records 3 and 4
  // have no height and so no 83 word. The point at -0.0004 rounds to zero and gets '+'.
  EXPECT_EQ(run.output,
            "*110001+0000000000000001 81..00-0000000000001500 82..00+0000000000002250 "
            "83..00+0000000000000000 \r\n"
            "*110002+0000000000000002 81..00+0000000000003000 82..00-0000000000004000 "
            "83..00+0000000000001000 \r\n"
            "*110003+0000000000000003 81..00+0000000000001000 82..00+0000000000002000 \r\n"
            "*110004+0000000000000004 81..00-0000000000003000 82..00-0000000000004000 \r\n"
            "*110005+0000000000000005 81..00+0000000000005000 82..00+0000000000006000 "
            "83..00+0000000000000500 \r\n"
            "*110006+0000000000000006 81..00+0000000000007000 82..00+0000000000008000 "
            "83..00+0000000000000000 \r\n"
            "*110007+0000000000000007 81..00+0000000000009000 82..00+0000000000010000 "
            "83..00+0000000000000000 \r\n"
            "*110008+0000000000001001 81..00+0000000000100000 82..00+0000000000200000 "
            "83..00+0000000000045500 \r\n"
            "*110009+0000000000000008 81..00+0000000000000000 82..00+0000000000012000 "
            "83..00+0000000000003000 \r\n"
            "*110010+0000000000000009 81..00+0000000000001000 82..00+0000000000001000 "
            "83..00+0000000000000000 \r\n");
  // Finer places take their unit: 1/10 mm (6) and 1/100 mm (8).
  RunSettings fine = Numbered(OutputFormat::kGsi16);
  for (uint8_t places : {4, 5}) {
    fine.DigitsXY = fine.DigitsZ = places;
    // The first 97 bytes are the first block up to its 83 word: 25 for "*" and word 11, then three
    // words of 24.
    const std::string first = RunOn(EntitiesDrawing(kEveryKind), fine).output.substr(0, 97);
    // -1.5 gives the digits 15000 with 4 places and 150000 with 5.
    EXPECT_EQ(first, places == 4 ? "*110001+0000000000000001 81..06-0000000000015000 "
                                   "82..06+0000000000022500 83..06+0000000000000000 "
                                 : "*110001+0000000000000001 81..08-0000000000150000 "
                                   "82..08+0000000000225000 83..08+0000000000000000 ");
  }
}

TEST(PointFiles, Gsi16RefusesWhatItsWordsCannotHold) {
  struct Case {
    const char* name;
    Lines entity;
    const char* error;
  };
  const Case cases[] = {
      {"long number",
       {"  0", "INSERT", "  8", "V", " 66", "1", "  2", "B", " 10", "1", " 20", "2", "  0",
        "ATTRIB", "  1", "ABCDEFGHIJKLMNOPQ", "  2", "PNR", "  0", "SEQEND"},
       "GSI-16 record 2 (point ABCDEFGHIJKLMNOPQ): the point number is longer than 16 "
       "characters."},
      {"blank in number",
       {"  0", "INSERT", "  8", "V", " 66", "1", "  2", "B", " 10", "1", " 20", "2", "  0",
        "ATTRIB", "  1", "A 1", "  2", "PNR", "  0", "SEQEND"},
       "GSI-16 record 2 (point A 1): the point number holds a blank, which GSI-16 cannot hold."},
      {"wide coordinate",
       {"  0", "POINT", "  8", "0", " 10", "12345678901234.5", " 20", "2"},
       "GSI-16 record 2 (point 2): the X 12345678901234.500 does not fit the 16 digits of its "
       "word."},
  };
  // A first record that fits, so each refused record is record 2.
  const Lines first = {"  0", "POINT", "  8", "0", " 10", "1", " 20", "2", " 30", "3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunOutcome run =
        RunOn(EntitiesDrawing(Concat({first, c.entity})), Numbered(OutputFormat::kGsi16));
    // Each error names record 2 and its point number; the wide coordinate's point has the counted
    // number 2.
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.error_file, ErrorFile::kOutput);
    // The records before stay, nothing of the refused one is written.
    EXPECT_EQ(run.output.size(), 99u);
  }
}

TEST(PointFiles, WarnsOfNumbersGivenTwice) {
  // An insert whose PNR attribute gives the point number 5.
  const Lines insert = {"  0", "INSERT", "  8", "V", " 66", "1", "  2", "B", " 10", "1",
                        " 20", "2", "  0", "ATTRIB", "  1", "5", "  2", "PNR", "  0", "SEQEND"};
  struct Case {
    const char* name;
    Lines entities;
    uint64_t start;
    const char* warning;  // empty: none
  };
  // Orders of a given 5 and counted numbers. Three inserts give 5 three times, yet the warning
  // counts one number. The last case starts the counter at 6, so it never reaches 5.
  const Case cases[] = {
      {"attribute twice", Concat({insert, insert, insert}), 1,
       "Warnung: 1 Punktnummern mehrfach vergeben (zuerst: 5)."},
      // The counter's 5 came first, then the attribute's.
      {"counter, then attribute", Concat({kEveryKind, insert}), 1,
       "Warnung: 1 Punktnummern mehrfach vergeben (zuerst: 5)."},
      // The attribute's 5, then the counter's (the fifth record counted).
      {"attribute, then counter", Concat({insert, kEveryKind}), 1,
       "Warnung: 1 Punktnummern mehrfach vergeben (zuerst: 5)."},
      {"counter past it", Concat({insert, kEveryKind}), 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSettings settings = Numbered(OutputFormat::kPenzd);
    settings.point_file.number_start = c.start;
    const RunOutcome run = RunOn(EntitiesDrawing(c.entities), settings);
    ASSERT_EQ(run.error, "");
    // The expected lines come from the same drawing written as the fixed file, plus the warning
    // where one is due.
    const RunOutcome fixed = RunOn(EntitiesDrawing(c.entities));
    std::vector<std::string> lines = fixed.lines;
    // The warning stands before the summary, after the progress lines.
    size_t summary = 0;
    // Stops at the first summary line, recognised by " ausgegeben." or " Polylinien ".
    while (summary < lines.size() && lines[summary].find(" ausgegeben.") == std::string::npos &&
           lines[summary].find(" Polylinien ") == std::string::npos) {
      ++summary;
    }
    if (*c.warning != '\0') lines.insert(lines.begin() + static_cast<long>(summary), c.warning);
    EXPECT_EQ(run.lines, lines);
  }
}

// A lightweight polyline whose direction follows its vertices is written
// again: its numbers are those of the first writing, not new ones.
TEST(PointFiles, RewrittenRecordsKeepTheirNumbers) {
  // The extrusion (0, 0, -1) in groups 210/220/230 mirrors the polyline, so its X values come out
  // negated as -1 and -3.
  const Lines mirrored = {"  0", "LWPOLYLINE", "  8", "P", " 90", "2", " 10", "1", " 20", "2",
                          " 10", "3", " 20", "4", "210", "0", "220", "0", "230", "-1"};
  const Lines point = {"  0", "POINT", "  8", "X", " 10", "5", " 20", "6"};
  RunSettings settings = Format(OutputFormat::kGsi16);
  const RunOutcome run = RunOn(EntitiesDrawing(Concat({mirrored, point})), settings);
  EXPECT_EQ(run.error, "");
  // The point after it gets 3, so the second writing of the polyline drew no new numbers from the
  // counter.
  EXPECT_EQ(run.output,
            "*110001+0000000000000001 81..00-0000000000001000 82..00+0000000000002000 \r\n"
            "*110002+0000000000000002 81..00-0000000000003000 82..00+0000000000004000 \r\n"
            "*110003+0000000000000003 81..00+0000000000005000 82..00+0000000000006000 \r\n");
}

TEST(PointFiles, RefusesSettingsItCannotWrite) {
  // Two places for GSI-16, and a comma mark for penzd.
  RunSettings gsi = Format(OutputFormat::kGsi16);
  gsi.DigitsXY = gsi.DigitsZ = 2;
  RunSettings comma = Format(OutputFormat::kPenzd, ',');
  for (const RunSettings& settings : {gsi, comma}) {
    const RunOutcome run = RunOn(EntitiesDrawing(kEveryKind), settings);
    // The run's error is exactly the settings check's text, reported as a PointFileError.
    EXPECT_EQ(run.error, ErrorText(PointFileError(PointFileSettingsError(
                             settings.format, settings.point_file, settings.DigitsXY,
                             settings.DigitsZ, settings.DecimalMark))));
    EXPECT_NE(run.error, "");
    // The run is refused before any writing, so no output file exists.
    EXPECT_FALSE(run.output_exists);
  }
}

}  // namespace
}  // namespace tubral::testing
