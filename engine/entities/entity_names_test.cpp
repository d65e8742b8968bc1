// A line counts as an entity's name only right after a group-code line 0:
// elsewhere the same text is a value (a hatch pattern LINE, a layer POINT, a
// dictionary entry INSERT) and starts nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;
const char kNothingFound[] = " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !";

Lines Section(const Lines& entities, const Lines& tail = {"  0", "ENDSEC", "  0", "EOF"}) {
  return Concat({{"  0", "SECTION", "  2", "ENTITIES"}, entities, tail});
}

TEST(EntityNames, ValuesThatEqualNamesStartNothing) {
  const Lines hatch = Section({
      "  0", "HATCH", "  8", "H", " 10", "0", " 20", "0", " 30", "0", "  2", "LINE", " 70", "1",
      "  0", "CIRCLE", "  8", "C", " 10", "5", " 20", "6", " 30", "7", " 40", "1",
      "  0", "LINE", "  8", "L", " 10", "1", " 20", "2", " 11", "3", " 21", "4"});
  const Lines mtext = Section({
      "  0", "MTEXT", "  8", "POINT", " 10", "1", " 20", "2", "  1", "ARC",
      "  0", "CIRCLE", "  8", "TEXT", " 10", "3", " 20", "4", " 40", "1"});
  const Lines dictionary = Section(
      {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "1", " 40", "1"},
      {"  0", "ENDSEC", "  0", "SECTION", "  2", "OBJECTS", "  0", "DICTIONARY", "  5", "C",
       "  3", "INSERT", "350", "1A", "  3", "POINT", "350", "1B", "  0", "ENDSEC", "  0", "EOF"});
  struct Case {
    const char* name;
    const Lines& file;
    // The progress lines' names after ENTITIES, each with which of the
    // lines of that text it stands on.
    std::vector<std::pair<std::string, int>> names;
    std::string output;
    std::vector<std::string> summary;
  };
  const Case cases[] = {
      {"hatch pattern LINE", hatch, {{"CIRCLE", 1}, {"LINE", 2}},
       Record("Kreiszentrum", "C", "5.000", "6.000", "7.000") +
           Record("Linienanfang", "L", "1.000", "2.000", "NIL") +
           Record("Linienende", "L", "3.000", "4.000", "NIL"),
       {"1 Kreismittelpunkte ausgegeben.", "2 Linienpunkte ausgegeben."}},
      {"layer POINT and text ARC on an MTEXT", mtext, {{"CIRCLE", 1}},
       Record("Kreiszentrum", "TEXT", "3.000", "4.000", "NIL"),
       {"1 Kreismittelpunkte ausgegeben."}},
      {"dictionary entries after the section", dictionary, {{"CIRCLE", 1}},
       Record("Kreiszentrum", "0", "1.000", "1.000", "NIL"), {"1 Kreismittelpunkte ausgegeben."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(CrLf(c.file));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.output);
    std::vector<std::string> expected = {"Ergebnis :", Progress(4, "ENTITIES")};
    for (const auto& [name, nth] : c.names) {
      expected.push_back(Progress(LineOf(c.file, name, nth), name));
    }
    expected.push_back(Progress(c.file.size(), "EOF"));
    expected.insert(expected.end(), c.summary.begin(), c.summary.end());
    EXPECT_EQ(run.lines, expected);
  }
}

TEST(EntityNames, InAnUnpaddedDrawingTheCodeZeroStandsOnAnOddLine) {
  // LINE is the hatch's pattern, after the code 2; the layer "0" before
  // POINT is a value on an even line, not the code 0.
  const Lines file = {"0", "SECTION", "2", "ENTITIES",
                      "0", "HATCH", "8", "0", "2", "LINE", "8", "0",
                      "0", "CIRCLE", "8", "C", "10", "1", "20", "2", "40", "1",
                      "0", "ENDSEC", "0", "EOF"};
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Kreiszentrum", "C", "1.000", "2.000", "NIL"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(14, "CIRCLE"), Progress(26, "EOF"),
                                                 "1 Kreismittelpunkte ausgegeben."}));
  // Only the unknown entity: nothing is found.
  const Lines only_hatch = {"0", "SECTION", "2", "ENTITIES", "0", "HATCH", "8", "POINT",
                            "2", "LINE", "0", "ENDSEC", "0", "EOF"};
  EXPECT_EQ(RunOn(CrLf(only_hatch)).lines,
            (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"), Progress(14, "EOF"),
                                      "14" + std::string(kNothingFound)}));
}

TEST(EntityNames, VertexAndSeqendAsValuesInsideAClassicPolyline) {
  // A vertex on a layer called SEQEND does not end the polyline, one on a
  // layer VERTEX starts no vertex.
  const Lines file = Section({
      "  0", "POLYLINE", "  8", "P", " 66", "1", " 10", "0", " 20", "0", " 30", "0",
      "  0", "VERTEX", "  8", "SEQEND", " 10", "1", " 20", "2",
      "  0", "VERTEX", "  8", "VERTEX", " 10", "3", " 20", "4",
      "  0", "SEQEND", "  8", "P",
      "  0", "POINT", "  8", "0", " 10", "5", " 20", "6"});
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Polylinie", "P", "1.000", "2.000", "NIL", "1") +
                            Record("Polylinie", "P", "3.000", "4.000", "NIL", "1") +
                            Record("Punkt", "0", "5.000", "6.000", "NIL"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ergebnis :", Progress(4, "ENTITIES"), Progress(6, "POLYLINE"),
                           Progress(LineOf(file, "POINT"), "POINT"),
                           Progress(file.size(), "EOF"), "1 Punkte ausgegeben.",
                           "1 Polylinien mit insgesamt 2 Stuetzpunkten ausgegeben."}));
}

}  // namespace
}  // namespace tubral::testing
