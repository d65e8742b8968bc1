// Lightweight polylines with the elevation setting: the group code 38 before
// the first vertex becomes every vertex's height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

// A contour line at height 12.5 with three vertices, a width between them,
// and a second polyline without elevation.
const Lines kContours = {
    "  0", "LWPOLYLINE", "100", "AcDbEntity", "  8", "HL", "100", "AcDbPolyline",
    " 90", "     3", " 70", "     0", " 43", "0.0", " 38", "12.5",
    " 10", "1", " 20", "2", " 40", "0.5", " 10", "3", " 20", "4", " 10", "5", " 20", "6",
    "  0", "LWPOLYLINE", "  8", "0", " 90", "     1", " 10", "7", " 20", "8"};

RunSettings WithElevation(bool on) {
  RunSettings settings;
  settings.elevation = on;
  return settings;
}

TEST(Elevation, BecomesTheHeightOfEveryVertexWhenAsked) {
  RunOutcome with = RunOn(EntitiesDrawing(kContours), WithElevation(true));
  EXPECT_EQ(with.error, "");
  EXPECT_EQ(with.output, Record("Polylinie", "HL", "1.000", "2.000", "12.500", "1") +
                             Record("Polylinie", "HL", "3.000", "4.000", "12.500", "1") +
                             Record("Polylinie", "HL", "5.000", "6.000", "12.500", "1") +
                             Record("Polylinie", "0", "7.000", "8.000", "NIL", "2"));
  RunOutcome without = RunOn(EntitiesDrawing(kContours), WithElevation(false));
  EXPECT_EQ(without.output, Record("Polylinie", "HL", "1.000", "2.000", "NIL", "1") +
                                Record("Polylinie", "HL", "3.000", "4.000", "NIL", "1") +
                                Record("Polylinie", "HL", "5.000", "6.000", "NIL", "1") +
                                Record("Polylinie", "0", "7.000", "8.000", "NIL", "2"));
  // The same lines are read either way.
  EXPECT_EQ(with.lines, without.lines);
}

TEST(Elevation, IsFormattedLikeAnyHeightAndOnlyForLightweightPolylines) {
  RunSettings settings = WithElevation(true);
  settings.DigitsZ = 0;
  RunOutcome run = RunOn(
      EntitiesDrawing({"  0", "LWPOLYLINE", "  8", "0", " 38", "-2.5", " 10", "1", " 20", "2",
               "  0", "POLYLINE", "  8", "0", " 38", "9", " 10", "0", " 20", "0", " 30", "0",
               "  0", "VERTEX", "  8", "0", " 10", "3", " 20", "4", "  0", "SEQEND",
               "  0", "CIRCLE", "  8", "0", " 38", "9", " 10", "5", " 20", "6"}),
      settings);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Polylinie", "0", "1.000", "2.000", "-3", "1") +
                            Record("Polylinie", "0", "3.000", "4.000", "NIL", "2") +
                            Record("Kreiszentrum", "0", "5.000", "6.000", "NIL"));
}

TEST(Elevation, ABadElevationFailsOnItsLine) {
  RunOutcome run = RunOn(EntitiesDrawing({"  0", "LWPOLYLINE", "  8", "0", " 38", "hoch", " 10", "1",
                                  " 20", "2"}),
                         WithElevation(true));
  EXPECT_EQ(run.error, "'hoch' is not a valid floating point value.");
  EXPECT_EQ(run.error_line, 10u);
}

TEST(Elevation, AHeightAfterTheFirstVertexIsEveryVertexsWithoutTheSetting) {
  // The format foresees no 30 in a lightweight polyline; a drawing that
  // writes one after the first vertex gets it on every vertex, and one after
  // a later vertex is passed over.
  const Lines polyline = {"  0", "LWPOLYLINE", "  8", "H", " 10", "1", " 20", "2", " 30", "7",
                          " 10", "3", " 20", "4", " 30", "9"};
  RunOutcome run = RunOn(EntitiesDrawing(polyline), WithElevation(false));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Polylinie", "H", "1.000", "2.000", "7.000", "1") +
                            Record("Polylinie", "H", "3.000", "4.000", "7.000", "1"));
}

}  // namespace
}  // namespace tubral::testing
