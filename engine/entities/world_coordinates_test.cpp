// Entities drawn in a plane of their own: their points are written in world
// coordinates. The expected numbers are worked out by hand with the
// arbitrary axis algorithm (and agree with a general DXF library's).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

const char kBlockLabel[] = "Blockeinf\xFC" "gepunkt";
const Lines kMirrored = {"210", "0.0", "220", "0.0", "230", "-1.0"};

Lines With(Lines entity, const Lines& more) {
  entity.insert(entity.end(), more.begin(), more.end());
  return entity;
}

TEST(WorldCoordinates, MirroredEntitiesLandWhereTheyAreDrawn) {
  // N = (0, 0, -1): X and the height change sign, Y stays. A point without
  // a height lies in its plane at height 0, so its world height is known.
  struct Case {
    const char* name;
    Lines entity;
    std::string output;
  };
  const Case cases[] = {
      {"circle, direction after the radius",
       With({"  0", "CIRCLE", "  8", "K", " 10", "100.5", " 20", "50.25", " 30", "5", " 40", "2"},
            kMirrored),
       Record("Kreiszentrum", "K", "-100.500", "50.250", "-5.000")},
      {"arc without height, direction before its angles",
       With(With({"  0", "ARC", "  8", "B", " 10", "7", " 20", "8", " 40", "1"}, kMirrored),
            {" 50", "0", " 51", "90"}),
       Record("Bogenzentrum", "B", "-7.000", "8.000", "0.000")},
      {"text",
       With({"  0", "TEXT", "  8", "T", " 10", "3", " 20", "4", " 30", "1", " 40", "2.5",
             "  1", "Schacht 12", " 50", "0"},
            kMirrored),
       Record("TEXT", "T", "-3.000", "4.000", "-1.000", "Schacht 12")},
      {"block insert",
       With({"  0", "INSERT", "  8", "I", "  2", "PUNKT", " 10", "3452408.084", " 20",
             "5681234.567", " 41", "1"},
            kMirrored),
       Record(kBlockLabel, "I", "-3452408.084", "5681234.567", "0.000", "PUNKT")},
      {"only the Z component given",
       {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "2", " 40", "1", "230", "-1"},
       Record("Kreiszentrum", "0", "-1.000", "2.000", "0.000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(EntitiesDrawing(c.entity));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.output);
  }
}

TEST(WorldCoordinates, LightweightPolylinesTakeTheirElevationAsHeightInThePlane) {
  const Lines polyline = {"  0", "LWPOLYLINE", "  8", "W", " 90", "2", " 70", "0", " 38",
                          "2.5", " 10", "1", " 20", "2", " 42", "0.5", " 10", "-3", " 20",
                          "4", "210", "0", "220", "0", "230", "-1"};
  const Lines flat = {"  0", "LWPOLYLINE", "  8", "W", " 10", "1", " 20", "2", "210", "0",
                      "220", "0", "230", "-1"};
  RunSettings elevation;
  elevation.elevation = true;
  RunOutcome plain = RunOn(EntitiesDrawing(polyline));
  EXPECT_EQ(plain.error, "");
  EXPECT_EQ(plain.output, Record("Polylinie", "W", "-1.000", "2.000", "NIL", "1") +
                              Record("Polylinie", "W", "3.000", "4.000", "NIL", "1"));
  // With --elevation the height column shows Z, the elevation mirrored.
  EXPECT_EQ(RunOn(EntitiesDrawing(polyline), elevation).output,
            Record("Polylinie", "W", "-1.000", "2.000", "-2.500", "1") +
                Record("Polylinie", "W", "3.000", "4.000", "-2.500", "1"));
  EXPECT_EQ(RunOn(EntitiesDrawing(flat), elevation).output,
            Record("Polylinie", "W", "-1.000", "2.000", "NIL", "1"));
  EXPECT_EQ(plain.lines.back(), "1 Polylinien mit insgesamt 2 Stuetzpunkten ausgegeben.");
}

TEST(WorldCoordinates, ClassicPolylinesByTheirFlags) {
  const Lines vertices = {"  0", "VERTEX", "  8", "0", " 10", "1", " 20", "2", " 30", "3",
                          "  0", "VERTEX", "  8", "0", " 10", "4", " 20", "5",
                          "  0", "SEQEND", "  8", "0"};
  auto polyline = [&](const std::string& flags) {
    return With({"  0", "POLYLINE", "  8", "P", " 66", "1", " 10", "0", " 20", "0", " 30",
                 "0", " 70", flags, "210", "0", "220", "0", "230", "-1"},
                vertices);
  };
  // A 2D polyline's vertices are in its plane, where one without a height
  // lies at 0; a 3D polyline (8) and a mesh (16, 64) have theirs in world
  // coordinates already.
  EXPECT_EQ(RunOn(EntitiesDrawing(polyline("     1"))).output,
            Record("Polylinie", "P", "-1.000", "2.000", "-3.000", "1") +
                Record("Polylinie", "P", "-4.000", "5.000", "0.000", "1"));
  for (const char* flags : {"     8", "    16", "    64", "9"}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(RunOn(EntitiesDrawing(polyline(flags))).output,
              Record("Polylinie", "P", "1.000", "2.000", "3.000", "1") +
                  Record("Polylinie", "P", "4.000", "5.000", "NIL", "1"));
  }
}

TEST(WorldCoordinates, TiltedDirectionsAndTheOnesThatChangeNothing) {
  const Lines circle = {"  0", "CIRCLE", "  8", "0", " 10", "10", " 20", "20", " 30", "5",
                        " 40", "1"};
  struct Case {
    const char* name;
    Lines extrusion;
    std::string output;
  };
  const Case cases[] = {
      // Ax = (0, 1, 0), Ay = (-0.8, 0, 0.6).
      {"tilted (0.6, 0, 0.8)", {"210", "0.6", "220", "0", "230", "0.8"},
       Record("Kreiszentrum", "0", "-13.000", "10.000", "16.000")},
      // Close to the Z axis: Ax = (0, 1, 0) x N.
      {"near the Z axis (0, 0.001, 1)", {"210", "0", "220", "0.001", "230", "1"},
       Record("Kreiszentrum", "0", "10.000", "20.005", "4.980")},
      {"not normalised (0, 0, 2)", {"230", "2"},
       Record("Kreiszentrum", "0", "10.000", "20.000", "5.000")},
      {"length 0", {"210", "0", "220", "0", "230", "0"},
       Record("Kreiszentrum", "0", "10.000", "20.000", "5.000")},
      {"the usual (0, 0, 1)", {"210", "0.0", "220", "0.0", "230", "1.0"},
       Record("Kreiszentrum", "0", "10.000", "20.000", "5.000")},
      // A value 210 at an even distance from the name is no group code.
      {"a value 210", {" 62", "210", " 39", "-1"},
       Record("Kreiszentrum", "0", "10.000", "20.000", "5.000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(EntitiesDrawing(With(circle, c.extrusion)));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, c.output);
  }
}

TEST(WorldCoordinates, TheSameBytesAsBeforeWithoutADirection) {
  // The rest of an entity is read for its direction; what the run shows and
  // writes stays that of the lines themselves, up to the last line shown.
  const Lines entities = {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "2", " 40", "1",
                          "  0", "TEXT", "  8", "T", " 10", "3", " 20", "4", " 40", "2", "  1", "x",
                          "  0", "CIRCLE", "  8", "0", " 10", "5", " 20", "6", " 40", "1"};
  RunOutcome run = RunOn(EntitiesDrawing(entities));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("Kreiszentrum", "0", "1.000", "2.000", "NIL") +
                            Record("TEXT", "T", "3.000", "4.000", "NIL", "x") +
                            Record("Kreiszentrum", "0", "5.000", "6.000", "NIL"));
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                      Progress(6, "CIRCLE"), Progress(16, "TEXT"),
                                      Progress(28, "CIRCLE"), Progress(40, "EOF"),
                                      "1 Texte ausgegeben.", "2 Kreismittelpunkte ausgegeben."}));
}

TEST(WorldCoordinates, AnErrorInsideTheEntityWritesWhatWasHeld) {
  // The polyline's second vertex is bad: its first one is written, moved
  // with the direction read by then (only 230 = -1).
  const std::string drawing =
      EntitiesDrawing({"  0", "LWPOLYLINE", "  8", "W", "230", "-1", " 10", "1", " 20", "2", " 10", "x",
               " 20", "4"});
  RunOutcome run = RunOn(drawing);
  EXPECT_EQ(run.error, "'x' is not a valid floating point value.");
  EXPECT_EQ(run.output, Record("Polylinie", "W", "-1.000", "2.000", "NIL", "1"));
  RunOutcome bad_direction =
      RunOn(EntitiesDrawing({"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "2", "210", "0,5x"}));
  EXPECT_EQ(bad_direction.error, "'0.5x' is not a valid floating point value.");
  EXPECT_EQ(bad_direction.error_line, 14u);
  EXPECT_EQ(bad_direction.output, Record("Kreiszentrum", "0", "1.000", "2.000", "NIL"));
}

TEST(WorldCoordinates, APolylineTooLargeToHoldIsWrittenFromItsPoints) {
  // Past a few MB of records only the points are held; the bytes must be
  // those of a polyline of any size, moved or not.
  constexpr int kVertices = 60000;
  Lines polyline = {"  0", "LWPOLYLINE", "  8", "G", " 38", "1.25"};
  std::string kept, mirrored;
  for (int i = 0; i < kVertices; ++i) {
    const std::string x = std::to_string(i) + ".125", y = std::to_string(i % 977) + ".5";
    polyline.insert(polyline.end(), {" 10", x, " 20", y});
    kept += Record("Polylinie", "G", std::to_string(i) + ".125", std::to_string(i % 977) + ".500",
                   "1.250", "1");
    mirrored += Record("Polylinie", "G", "-" + std::to_string(i) + ".125",
                       std::to_string(i % 977) + ".500", "-1.250", "1");
  }
  RunSettings elevation;
  elevation.elevation = true;
  // Compared by hand: a diff of two outputs this long would take ages.
  auto first_difference = [](const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i == a.size() && i == b.size() ? std::string("none")
                                          : a.substr(i < 40 ? 0 : i - 40, 120);
  };
  EXPECT_EQ(first_difference(RunOn(EntitiesDrawing(polyline), elevation).output, kept), "none");
  EXPECT_EQ(first_difference(RunOn(EntitiesDrawing(With(polyline, kMirrored)), elevation).output,
                             mirrored),
            "none");
}

}  // namespace
}  // namespace tubral::testing
