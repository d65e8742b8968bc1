// Whole runs on both polyline forms: one record per vertex, numbered across
// both forms.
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

// The first polyline is closed by flag 70 = 1 and mixes bulges (42) and widths (40, 41) in with
// its vertices. Only its four 10/20 pairs become records, all numbered 1. The second polyline's
// three vertices become number 2, so the summary reads 2 polylines with 7 vertices.
TEST(PolylineRunTest, LightweightPolylinesGiveOneRecordPerVertex) {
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
  // The fifth Record field is the height, NIL because no vertex here carries a 30 group. The last
  // field is the polyline number, and coordinates show three decimals.
  EXPECT_EQ(run.output, Record("Polylinie", "W", "0.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "W", "10.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "W", "10.000", "10.000", "NIL", "1") +
                            Record("Polylinie", "W", "0.000", "10.000", "NIL", "1") +
                            Record("Polylinie", "W", "1.000", "1.000", "NIL", "2") +
                            Record("Polylinie", "W", "2.000", "2.000", "NIL", "2") +
                            Record("Polylinie", "W", "3.000", "3.000", "NIL", "2"));
  // Asserted rather than expected, because back() on an empty vector is undefined, so the test
  // stops here first.
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "2 Polylinien mit insgesamt 7 Stuetzpunkten ausgegeben.");
}


// The leading POINT with height 9 shows that a point's height does not carry into the next
// polyline, so S still gets NIL. Points take no polyline number either, so S is 1 and H is 2.
TEST(PolylineRunTest, LightweightPolylineVerticesRepeatTheFirstHeight) {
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
  // The points' summary line comes before the polylines' one, so the last line is the polyline
  // summary.
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "2 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben.");
}


TEST(PolylineRunTest, ALightweightPolylineVertexWithAYOfCodeZeroTextIsOnlyAValue) {
  // A Y value that reads "  0" stands where values stand, so it never ends
  // the polyline, on the first vertex or a later one.
  struct Case {
    const char* name;
    // The groups placed between the polyline header (90 = 3, 70 = 0) and the trailing POINT.
    Lines vertices;
    std::string output;
    // The expected last line of the run.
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
    // The POINT after the vertices must still be found and written, which proves the scan resumed
    // at the right line after the polyline.
    const Lines file = Section(Concat({{"  0", "LWPOLYLINE", "  8", "W", " 90", "3", " 70", "0"},
                                       c.vertices,
                                       {"  0", "POINT", "  8", "P", " 10", "7", " 20", "8"}}));
    RunOutcome run = RunOn(CrLf(file));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.output + Record("Punkt", "P", "7.000", "8.000", "NIL"));
    // No progress line appears between LWPOLYLINE and POINT; had the "  0" value been read as a
    // group code, the line after it would have been reported as an entity.
    EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                   Progress(6, "LWPOLYLINE"),
                                                   Progress(LineOf(file, "POINT"), "POINT"),
                                                   Progress(file.size(), "EOF"),
                                                   "1 Punkte ausgegeben.", c.summary}));
  }
}


// Numbers run across both forms: A is 1, PL 2, B 3, the vertexless E 4 and C 5. The summary counts
// 5 polylines and 1 + 3 + 1 + 0 + 1 = 6 vertices.
TEST(PolylineRunTest, ClassicPolylinesAndNumberingAcrossBothForms) {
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
  // The second vertex, on layer other, is still written under PL, the POLYLINE's layer; the third
  // has no 30 group and shows NIL.
  EXPECT_EQ(run.output, Record("Polylinie", "A", "0.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "PL", "1.000", "2.000", "3.000", "2") +
                            Record("Polylinie", "PL", "4.000", "5.000", "6.000", "2") +
                            Record("Polylinie", "PL", "7.000", "8.000", "NIL", "2") +
                            Record("Polylinie", "B", "5.000", "5.000", "NIL", "3") +
                            Record("Polylinie", "C", "9.000", "9.000", "NIL", "5"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "5 Polylinien mit insgesamt 6 Stuetzpunkten ausgegeben.");
}


TEST(PolylineRunTest, ClassicPolylineWithoutVerticesCountsAsOne) {
  // A complete classic polyline ended by SEQEND, with no VERTEX in between.
  const Lines seqend = Section({"  0", "POLYLINE", "  8", "0", " 66", "1", " 10", "0", " 20",
                                "0", " 30", "0", "  0", "SEQEND", "  8", "0"});
  // The same polyline cut off right after its layer, so reading runs past the end of the input.
  const Lines cut_off = Concat({kHead, {"  0", "POLYLINE", "  8", "0"}});
  // Looping over pointers lets each check pick its expectation by comparing against &seqend.
  for (const Lines* file : {&seqend, &cut_off}) {
    RunOutcome run = RunOn(CrLf(*file));
    EXPECT_EQ(run.error, file == &seqend ? "" : "Read beyond end of file.");
    // Neither file writes a record, since no vertex was read.
    EXPECT_EQ(run.output, "");
    std::vector<std::string> expected = {"Ergebnis :", Progress(4, "ENTITIES"),
                                         Progress(6, "POLYLINE")};
    // Only the complete file reaches EOF and prints a summary; the cut-off run ends with its error
    // after the POLYLINE progress line.
    if (file == &seqend) {
      expected.push_back(Progress(file->size(), "EOF"));
      // A counted polyline is an element found, so no "nothing found" line.
      expected.push_back("1 Polylinien mit insgesamt 0 Stuetzpunkten ausgegeben.");
    }
    EXPECT_EQ(run.lines, expected);
  }
}

}  // namespace
}  // namespace tubral::testing
