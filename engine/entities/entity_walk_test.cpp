// Real drawings that CAD programs write: every entity reads only its own
// groups, in whatever order and however its codes are padded, and a 2D
// polyline's elevation is the height of its vertices. Each drawing is also
// run as its binary twin, which must give the same bytes and lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/read/binary_dxf_writer.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

const char kBlockLabel[] = "Blockeinf\xFC" "gepunkt";
const char kSkipped[] = " ohne Punkt \xC3\xBC" "bergangen.";

// Runs `drawing` and its binary twin; both must give `output`, and the same
// result list, which is returned.
std::vector<std::string> ExpectOutput(const std::string& drawing, const std::string& output,
                                      const RunSettings& settings = RunSettings{}) {
  RunOutcome ascii = RunOn(drawing, settings);
  EXPECT_EQ(ascii.error, "");
  EXPECT_EQ(ascii.output, output);
  RunOutcome binary = RunOn(AsciiDxfToBinary(drawing, BinaryCodes::kTwoBytes), settings);
  EXPECT_EQ(binary.error, "") << "binary twin";
  EXPECT_EQ(binary.output, output) << "binary twin";
  EXPECT_EQ(binary.lines, ascii.lines) << "binary twin";
  return ascii.lines;
}

// A contour line as 2D polylines are written: its height is the
// polyline's own 30, its vertices' 30 is 0 or missing.
Lines Contour(const Lines& direction) {
  return Concat({{"  0", "POLYLINE", "  8", "HL", " 66", "1", " 10", "0.0", " 20", "0.0",
                  " 30", "274.7", " 70", "0"},
                 direction,
                 {"  0", "VERTEX", "  8", "HL", " 10", "1", " 20", "2", " 30", "0.0",
                  "  0", "VERTEX", "  8", "HL", " 10", "3", " 20", "4",
                  "  0", "SEQEND", "  8", "HL"}});
}

TEST(RealDrawings, A2DPolylinesElevationIsTheHeightOfItsVertices) {
  struct Case {
    const char* name;
    Lines direction;
    std::string output;
  };
  const Case cases[] = {
      {"in the world's plane", {},
       Record("Polylinie", "HL", "1.000", "2.000", "274.700", "1") +
           Record("Polylinie", "HL", "3.000", "4.000", "274.700", "1")},
      {"mirrored: X and the height change sign", {"210", "0.0", "220", "0.0", "230", "-1.0"},
       Record("Polylinie", "HL", "-1.000", "2.000", "-274.700", "1") +
           Record("Polylinie", "HL", "-3.000", "4.000", "-274.700", "1")},
      // N = (0, 1, 0): the plane's X axis is (-1, 0, 0), its Y axis (0, 0, 1),
      // so (x, y, z) lies at world (-x, z, y).
      {"standing upright", {"210", "0.0", "220", "1.0", "230", "0.0"},
       Record("Polylinie", "HL", "-1.000", "274.700", "2.000", "1") +
           Record("Polylinie", "HL", "-3.000", "274.700", "4.000", "1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOutput(EntitiesDrawing(Contour(c.direction)), c.output);
  }
}

TEST(RealDrawings, A2DPolylineAtElevation0KeepsItsVerticesHeights) {
  // Some writers put real heights on the vertices of a polyline marked 2D;
  // a 3D polyline (flag 8) has no elevation at all.
  const Lines flat = {"  0", "POLYLINE", "  8", "P", " 66", "1", " 10", "0.0", " 20", "0.0",
                      " 30", "0.0", "  0", "VERTEX", "  8", "P", " 10", "1", " 20", "2",
                      " 30", "5.5", "  0", "VERTEX", "  8", "P", " 10", "3", " 20", "4",
                      "  0", "SEQEND"};
  const Lines three_d = {"  0", "POLYLINE", "  8", "P", " 66", "1", " 10", "0.0", " 20", "0.0",
                         " 30", "9.0", " 70", "8", "  0", "VERTEX", "  8", "P", " 10", "1",
                         " 20", "2", " 30", "5.5", "  0", "SEQEND"};
  ExpectOutput(EntitiesDrawing(flat), Record("Polylinie", "P", "1.000", "2.000", "5.500", "1") +
                                          Record("Polylinie", "P", "3.000", "4.000", "NIL", "1"));
  ExpectOutput(EntitiesDrawing(three_d),
               Record("Polylinie", "P", "1.000", "2.000", "5.500", "1"));
}

// A drawing with a circle, a lightweight polyline with widths, a block
// insert followed by attributes, a text and a line, as groups of
// (code, value); `code_text` writes each code.
std::string GroupDrawing(const std::function<std::string(int)>& code_text, bool cut) {
  const std::vector<std::pair<int, std::string>> groups = {
      {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
      {0, "SECTION"}, {2, "ENTITIES"},
      {0, "CIRCLE"}, {8, "K"}, {10, "1.5"}, {20, "2.5"}, {30, "0.5"}, {40, "1"},
      {0, "LWPOLYLINE"}, {8, "W"}, {90, "2"}, {70, "0"}, {10, "1"}, {20, "2"}, {41, "0.5"},
      {10, "3"}, {20, "4"},
      {0, "INSERT"}, {8, "B"}, {66, "1"}, {2, "PUNKT"}, {10, "7"}, {20, "8"}, {41, "1"},
      {0, "ATTRIB"}, {8, "B"}, {10, "7"}, {20, "8"}, {1, "12"}, {2, "PNR"},
      {0, "SEQEND"}, {8, "B"},
      {0, "TEXT"}, {8, "T"}, {10, "9"}, {20, "10"}, {40, "2.5"}, {1, "Schacht"},
      {0, "LINE"}, {8, "L"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "6"},
      {0, "ENDSEC"}, {0, "EOF"}};
  Lines lines;
  for (const auto& [code, value] : groups) {
    lines.push_back(code_text(code));
    lines.push_back(value);
  }
  if (cut) lines.resize(lines.size() - 4);  // without ENDSEC and EOF
  return CrLf(lines);
}

TEST(RealDrawings, GroupCodesCountHoweverTheyArePadded) {
  auto right_in = [](size_t width) {
    return [width](int code) {
      const std::string digits = std::to_string(code);
      return std::string(digits.size() < width ? width - digits.size() : 0, ' ') + digits;
    };
  };
  struct Layout {
    const char* name;
    std::function<std::string(int)> code_text;
  };
  const Layout layouts[] = {
      {"padded to three", right_in(3)},
      {"0 and 8 in three, 10 and 41 in four", [](int code) {
         return code < 10 ? "  " + std::to_string(code)
                : code == 66 ? std::string(" 66")
                             : "  " + std::to_string(code);
       }},
      {"padded to two", right_in(2)},
      {"bare", right_in(0)},
      {"blanks after the code", [](int code) { return std::to_string(code) + "  "; }},
  };
  RunSettings settings;
  settings.attributes = true;
  const std::string records =
      Record("Kreiszentrum", "K", "1.500", "2.500", "0.500") +
      Record("Polylinie", "W", "1.000", "2.000", "NIL", "1") +
      Record("Polylinie", "W", "3.000", "4.000", "NIL", "1") +
      Record(kBlockLabel, "B", "7.000", "8.000", "NIL", "PUNKT PNR=12") +
      Record("TEXT", "T", "9.000", "10.000", "NIL", "Schacht") +
      Record("Linienanfang", "L", "1.000", "2.000", "3.000") +
      Record("Linienende", "L", "4.000", "5.000", "6.000");
  const RunOutcome padded = RunOn(GroupDrawing(right_in(3), false), settings);
  ASSERT_EQ(padded.output, records);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    RunOutcome whole = RunOn(GroupDrawing(layout.code_text, false), settings);
    EXPECT_EQ(whole.error, "");
    EXPECT_EQ(whole.output, records);
    EXPECT_EQ(whole.lines, padded.lines);
    // Cut before its end marker: an error, after the same records.
    RunOutcome cut = RunOn(GroupDrawing(layout.code_text, true), settings);
    EXPECT_EQ(cut.error, "Read beyond end of file.");
    EXPECT_EQ(cut.output, records);
  }
}

TEST(RealDrawings, NoEntityTakesTheGroupsOfTheNext) {
  struct Case {
    const char* name;
    Lines entities;
    std::string output;
    std::vector<std::string> notes;  // lines of the result list
  };
  const Case cases[] = {
      {"a block insert whose name follows its point",
       {"  0", "INSERT", "  8", "B", " 10", "1", " 20", "2", "  2", "PUNKT",
        "  0", "CIRCLE", "  8", "K", " 10", "5", " 20", "6", " 40", "1"},
       Record(kBlockLabel, "B", "1.000", "2.000", "NIL", "PUNKT") +
           Record("Kreiszentrum", "K", "5.000", "6.000", "NIL"),
       {}},
      {"a line without points between two arcs",
       {"  0", "ARC", "  8", "A", " 10", "1", " 20", "2", " 40", "1",
        "  0", "LINE", "  8", "L", " 62", "1",
        "  0", "ARC", "  8", "A", " 10", "3", " 20", "4", " 40", "1"},
       Record("Bogenzentrum", "A", "1.000", "2.000", "NIL") +
           Record("Bogenzentrum", "A", "3.000", "4.000", "NIL"),
       {"Zeile 16" ": LINE" + std::string(kSkipped)}},
      {"a line without its end, a point, a vertex without point",
       {"  0", "LINE", "  8", "L", " 10", "1", " 20", "2",
        "  0", "POINT", "  8", "P", " 10", "3", " 20", "4",
        "  0", "POLYLINE", "  8", "V", " 66", "1", "  0", "VERTEX", "  8", "V", " 70", "0",
        "  0", "VERTEX", "  8", "V", " 10", "5", " 20", "6", "  0", "SEQEND"},
       Record("Linienanfang", "L", "1.000", "2.000", "NIL") +
           Record("Punkt", "P", "3.000", "4.000", "NIL") +
           Record("Polylinie", "V", "5.000", "6.000", "NIL", "1"),
       {"Zeile 6: LINE" + std::string(kSkipped), "Zeile 28: VERTEX" + std::string(kSkipped)}},
      {"a point whose layer follows it; an entity without layer lies on 0",
       {"  0", "POINT", " 10", "1", " 20", "2", "  8", "SPAET",
        "  0", "CIRCLE", " 10", "3", " 20", "4", " 40", "1"},
       Record("Punkt", "SPAET", "1.000", "2.000", "NIL") +
           Record("Kreiszentrum", "0", "3.000", "4.000", "NIL"),
       {}},
      {"a value that reads like a code is a value",
       {"  0", "CIRCLE", "  8", " 10", "  5", " 10", " 10", "1", " 20", "2", " 40", "1"},
       Record("Kreiszentrum", " 10", "1.000", "2.000", "NIL"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = ExpectOutput(EntitiesDrawing(c.entities), c.output);
    for (const std::string& note : c.notes) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), note), lines.end()) << note;
    }
    // Notes come between the progress lines, never in place of the summary.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                              return l.find(" ohne Punkt") != std::string::npos;
                            }),
              static_cast<long>(c.notes.size()));
  }
}

TEST(RealDrawings, OnlyASectionNamedEntitiesStartsTheScan) {
  // A layer whose name holds ENTITIES, in the tables, and a block
  // definition's circle: neither is read as the drawing's entities.
  const Lines before = {"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER",
                        "  0", "LAYER", "  2", "OLD_ENTITIES", " 70", "0",
                        "  0", "LAYER", "  2", "ENTITIES", " 70", "0", "  0", "ENDTAB",
                        "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK",
                        "  8", "0", "  2", "B", " 10", "0", " 20", "0", "  0", "CIRCLE",
                        "  8", "0", " 10", "9", " 20", "9", " 40", "1", "  0", "ENDBLK",
                        "  0", "ENDSEC"};
  const std::string drawing =
      EntitiesDrawing({"  0", "POINT", "  8", "P", " 10", "1", " 20", "2"}, before);
  const std::vector<std::string> lines =
      ExpectOutput(drawing, Record("Punkt", "P", "1.000", "2.000", "NIL"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], Progress(before.size() + 4, "ENTITIES"));
  // Without the section, nothing is found.
  RunOutcome none = RunOn(CrLf(Concat({before, {"  0", "EOF"}})));
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.output, "");
  EXPECT_EQ(none.lines.back(), std::to_string(before.size() + 2) +
                                   " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente "
                                   "gefunden !");
}

TEST(RealDrawings, ADirectionMakesTheHeightOfAPointWithoutOneKnown) {
  // A circle at (1, 2) without 30 lies at height 0 in its plane; with
  // N = (0, 1, 0) that is world (-1, 0, 2). Without a direction it stays NIL.
  const Lines upright = {"210", "0.0", "220", "1.0", "230", "0.0"};
  const Lines circle = {"  0", "CIRCLE", "  8", "K", " 10", "1", " 20", "2", " 40", "1"};
  ExpectOutput(EntitiesDrawing(Concat({circle, upright})),
               Record("Kreiszentrum", "K", "-1.000", "0.000", "2.000"));
  ExpectOutput(EntitiesDrawing(circle), Record("Kreiszentrum", "K", "1.000", "2.000", "NIL"));
  // The world's Z axis at another length is no direction that moves.
  ExpectOutput(EntitiesDrawing(Concat({circle, {"210", "0.0", "220", "0.0", "230", "5.0"}})),
               Record("Kreiszentrum", "K", "1.000", "2.000", "NIL"));
  // A 2D polyline's vertex without a height, in a plane that moves.
  ExpectOutput(EntitiesDrawing(Concat({{"  0", "POLYLINE", "  8", "P", " 66", "1", " 70", "0"},
                                       upright,
                                       {"  0", "VERTEX", "  8", "P", " 10", "1", " 20", "2",
                                        "  0", "SEQEND"}})),
               Record("Polylinie", "P", "-1.000", "0.000", "2.000", "1"));
}

}  // namespace
}  // namespace tubral::testing
