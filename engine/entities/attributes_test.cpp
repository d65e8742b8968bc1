// Block attributes on request: a block insert whose attributes follow gets
// " TAG=VALUE" for each after its block name, in the order of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/read/binary_dxf_writer.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;
// The point label as records hold it, one byte per character; the summary lines of the tests spell
// the same word in UTF-8.
const char kBlockLabel[] = "Blockeinf\xFC" "gepunkt";

// An INSERT of block PUNKT on layer P with 66 = 1, at (x, 50, 45.67); `more` goes behind the 30
// group, as the extrusion groups of a later test do.
Lines Insert(const std::string& x, const Lines& more = {}) {
  Lines lines = {"  0", "INSERT", "  8", "P", " 66", "     1", "  2", "PUNKT",
                 " 10", x, " 20", "50", " 30", "45.67"};
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// An ATTRIB whose `value` lines come before its tag and 70 flags; an empty `value` gives an
// attribute with no 1 group at all.
Lines Attrib(const std::string& tag, const Lines& value, const std::string& flags = "0") {
  Lines lines = {"  0", "ATTRIB", "  8", "P", " 10", "0", " 20", "0"};
  lines.insert(lines.end(), value.begin(), value.end());
  for (const std::string& line : {std::string("  2"), tag, std::string(" 70"), flags}) {
    lines.push_back(line);
  }
  return lines;
}

// Closes an insert's attribute sequence.
const Lines kSeqend = {"  0", "SEQEND", "  8", "P"};

// Default settings with only the attribute option turned on.
RunSettings WithAttributes() {
  RunSettings settings;
  settings.attributes = true;
  return settings;
}

// A value keeps its blanks, flags 1 does not drop an attribute, and an attribute without a 1 group
// gives its tag with nothing after the equals sign.
TEST(Attributes, FollowTheBlockNameInTheOrderOfTheFile) {
  const Lines point = Concat({Insert("100"), Attrib("PNR", {"  1", "1001"}),
                              Attrib("HOEHE", {"  1", " 45.67  "}, "1"),  // invisible
                              Attrib("CODE", {}), kSeqend});
  const std::string record = Record(kBlockLabel, "P", "100.000", "50.000", "45.670",
                                    "PUNKT PNR=1001 HOEHE= 45.67   CODE=");
  RunOutcome run = RunOn(EntitiesDrawing(point), WithAttributes());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, record);
  // ATTRIB and SEQEND are no entities of the scan.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "INSERT"),
                                                 Progress(4 + point.size() + 4, "EOF"),
                                                 "1 Blockeinf\xC3\xBCgepunkte ausgegeben."}));
  // Without the option, or without blocks, the drawing reads as before.
  EXPECT_EQ(RunOn(EntitiesDrawing(point)).output,
            Record(kBlockLabel, "P", "100.000", "50.000", "45.670", "PUNKT"));
  // With blocks off, the insert gives no record even though attributes are asked for.
  RunSettings no_blocks = WithAttributes();
  no_blocks.blocks = false;
  RunOutcome without_blocks = RunOn(EntitiesDrawing(point), no_blocks);
  EXPECT_EQ(without_blocks.output, "");
  EXPECT_EQ(without_blocks.lines.size(), 5u);
}

TEST(Attributes, TheSequenceEndsAtTheFirstOtherEntity) {
  // 66 = 1 and no ATTRIB: the circle behind is still found. Two inserts in
  // a row each keep their own attributes.
  const Lines circle = {"  0", "CIRCLE", "  8", "K", " 10", "1", " 20", "2", " 40", "1"};
  const Lines file = Concat({Insert("1"), circle, Insert("2"), Attrib("PNR", {"  1", "7"}),
                             kSeqend, Insert("3"), Attrib("PNR", {"  1", "8"})});
  RunOutcome run = RunOn(EntitiesDrawing(file), WithAttributes());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record(kBlockLabel, "P", "1.000", "50.000", "45.670", "PUNKT") +
                            Record("Kreiszentrum", "K", "1.000", "2.000", "NIL") +
                            Record(kBlockLabel, "P", "2.000", "50.000", "45.670", "PUNKT PNR=7") +
                            Record(kBlockLabel, "P", "3.000", "50.000", "45.670", "PUNKT PNR=8"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ergebnis :", Progress(4, "ENTITIES"), Progress(6, "INSERT"),
                           Progress(20, "CIRCLE"), Progress(30, "INSERT"),
                           Progress(62, "INSERT"), Progress(92, "EOF"),
                           "1 Kreismittelpunkte ausgegeben.",
                           "3 Blockeinf\xC3\xBCgepunkte ausgegeben."}));
}

// Extrusion (0, 0, -1) mirrors x and z, so 100 becomes -100.000 and 45.67 becomes -45.670 while y
// stays; the tag and value, written in UTF-8 under AC1032, come out as single bytes.
TEST(Attributes, TextsOfAUtf8DrawingAndAMirroredInsert) {
  const Lines version = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1032",
                         "  0", "ENDSEC"};
  const Lines file = Concat({Insert("100", {"210", "0", "220", "0", "230", "-1"}),
                             Attrib("H\xC3\x96HE", {"  1", "Stra\xC3\x9F" "e"}), kSeqend});
  RunOutcome run = RunOn(EntitiesDrawing(file, version), WithAttributes());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record(kBlockLabel, "P", "-100.000", "50.000", "-45.670",
                               "PUNKT H\xD6HE=Stra\xDF" "e"));
}

// The same drawing written in binary form with two-byte codes must give byte-identical records.
TEST(Attributes, TheBinaryTwinGivesTheSameRecords) {
  const std::string ascii = EntitiesDrawing(Concat(
      {Insert("100"), Attrib("PNR", {"  1", "1001"}), Attrib("CODE", {"  1", "BAUM"}), kSeqend}));
  RunOutcome text = RunOn(ascii, WithAttributes());
  RunOutcome binary = RunOn(AsciiDxfToBinary(ascii, BinaryCodes::kTwoBytes), WithAttributes());
  EXPECT_EQ(text.error, "");
  EXPECT_EQ(binary.error, "");
  EXPECT_EQ(binary.output, text.output);
  EXPECT_EQ(text.output, Record(kBlockLabel, "P", "100.000", "50.000", "45.670",
                                "PUNKT PNR=1001 CODE=BAUM"));
}

}  // namespace
}  // namespace tubral::testing
