// Block contents at world coordinates. The expected numbers are worked out
// by hand: (point - base) scaled, rotated, moved to the insert's point.
#include "engine/entities/block_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/read/binary_dxf_writer.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

// The label of each insert's own record, in the bytes the records carry.
const char kBlock[] = "Blockeinf\xFC" "gepunkt";

// Settings with block contents on and all else at its defaults; the tests switch kinds off on top
// of these.
RunSettings WithContents() {
  RunSettings settings;
  settings.block_contents = true;
  return settings;
}

// Wraps block definitions in a BLOCKS section; EntitiesDrawing adds the entities section around
// the inserts.
Lines BlocksSection(const Lines& blocks) {
  return Concat({{"  0", "SECTION", "  2", "BLOCKS"}, blocks, {"  0", "ENDSEC"}});
}

// A BLOCK on layer 0 with group 70 `flags` (4 makes an external reference) and base point `base`,
// then its entities and ENDBLK.
Lines Block(const std::string& name, const Lines& entities, const Lines& base = {" 10", "0", " 20", "0"},
            const std::string& flags = "0") {
  return Concat({{"  0", "BLOCK", "  8", "0", "  2", name, " 70", flags}, base, entities,
                 {"  0", "ENDBLK", "  8", "0"}});
}

// An INSERT on `layer` of the block `name`; `groups` adds its point, scale, rotation, grid or
// direction.
Lines Insert(const std::string& layer, const std::string& name, const Lines& groups) {
  return Concat({{"  0", "INSERT", "  8", layer, "  2", name}, groups});
}

Lines Point(const std::string& layer, const std::string& x, const std::string& y) {
  return {"  0", "POINT", "  8", layer, " 10", x, " 20", y};
}

// How often a whole line appears among the run's message lines.
size_t Occurrences(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// SYM: a line, a circle, a point on layer 0, an attribute definition and a
// text, its base point at (10, 20).
const Lines kSymbol = Block(
    "SYM",
    Concat({{"  0", "LINE", "  8", "L", " 10", "10", " 20", "20", " 11", "12", " 21", "20"},
            {"  0", "CIRCLE", "  8", "K", " 10", "11", " 20", "21", " 40", "0.5"},
            Point("0", "10", "22"),
            {"  0", "ATTDEF", "  8", "0", " 10", "10", " 20", "20", "  1", "X", "  2", "TAG"},
            {"  0", "TEXT", "  8", "T", " 10", "10", " 20", "20", " 40", "1", "  1", "Schacht"}}),
    {" 10", "10", " 20", "20", " 30", "0"});

// The six records one insert of SYM gives: xy[0] is the insert's own point, then line start, line
// end, circle centre, the point and the text; `z` is the height of all six.
std::string SymbolRecords(const std::string& name, const std::string& layer,
                          const std::string (&xy)[6][2], const std::string& z) {
  // The point lies on layer 0 and so takes the insert's layer; the others keep L, K and T, and the
  // ATTDEF gives no record.
  return Record(kBlock, layer, xy[0][0], xy[0][1], z, name) +
         Record("Linienanfang", "L", xy[1][0], xy[1][1], z) +
         Record("Linienende", "L", xy[2][0], xy[2][1], z) +
         Record("Kreiszentrum", "K", xy[3][0], xy[3][1], z) +
         Record("Punkt", layer, xy[4][0], xy[4][1], z) +
         Record("TEXT", "T", xy[5][0], xy[5][1], z, "Schacht");
}

TEST(BlockContents, InsertsScaleRotateMirrorAndMoveTheirBlock) {
  const Lines entities = Concat({
      Insert("MAUER", "SYM", {" 10", "100", " 20", "200", " 41", "2", " 42", "2"}),
      Insert("MAUER", "sym", {" 10", "50", " 20", "60", " 30", "5", " 50", "90"}),
      Insert("MAUER", "SYM", {" 10", "0", " 20", "0", " 41", "-1"}),
  });
  const std::string drawing = EntitiesDrawing(entities, BlocksSection(kSymbol));
  // Insert at (100, 200) scaled by 2: the line end (12, 20) is (2, 0) from the base, doubled to
  // (4, 0), so (104, 200); the circle's (1, 1) becomes (102, 202).
  const std::string scaled[6][2] = {{"100.000", "200.000"}, {"100.000", "200.000"},
                                    {"104.000", "200.000"}, {"102.000", "202.000"},
                                    {"100.000", "204.000"}, {"100.000", "200.000"}};
  // The lower-case sym finds SYM; turned 90 degrees, (2, 0) becomes (0, 2) and lands at (50, 62),
  // and the circle's (1, 1) becomes (-1, 1), so (49, 61).
  const std::string rotated[6][2] = {{"50.000", "60.000"}, {"50.000", "60.000"},
                                     {"50.000", "62.000"}, {"49.000", "61.000"},
                                     {"48.000", "60.000"}, {"50.000", "60.000"}};
  // An x scale of -1 mirrors: (2, 0) goes to (-2, 0) and (1, 1) to (-1, 1), while (0, 2) stays.
  const std::string mirrored[6][2] = {{"0.000", "0.000"},  {"0.000", "0.000"},
                                      {"-2.000", "0.000"}, {"-1.000", "1.000"},
                                      {"0.000", "2.000"},  {"0.000", "0.000"}};
  // NIL where the insert has no 30; 5.000 on every record of the insert at height 5, also for
  // contents drawn without a height.
  const std::string expected = SymbolRecords("SYM", "MAUER", scaled, "NIL") +
                               SymbolRecords("sym", "MAUER", rotated, "5.000") +
                               SymbolRecords("SYM", "MAUER", mirrored, "NIL");
  RunOutcome run = RunOn(drawing, WithContents());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, expected);
  // The last five message lines are the counts per kind; each of the three inserts adds one text,
  // one circle, two line points, one point and its own record.
  const std::vector<std::string> summary(run.lines.end() - 5, run.lines.end());
  EXPECT_EQ(summary, (std::vector<std::string>{
                         "3 Texte ausgegeben.", "3 Kreismittelpunkte ausgegeben.",
                         "6 Linienpunkte ausgegeben.", "3 Punkte ausgegeben.",
                         "3 Blockeinf\xC3\xBCgepunkte ausgegeben."}));

  // The binary twin gives the same records.
  RunOutcome binary = RunOn(AsciiDxfToBinary(drawing, BinaryCodes::kTwoBytes), WithContents());
  EXPECT_EQ(binary.error, "");
  EXPECT_EQ(binary.output, expected);

  // Without the option, only the inserts' own records, as always.
  RunOutcome plain = RunOn(drawing);
  // Without block_contents the blocks are not placed and only the inserts' own records remain.
  EXPECT_EQ(plain.output, Record(kBlock, "MAUER", "100.000", "200.000", "NIL", "SYM") +
                              Record(kBlock, "MAUER", "50.000", "60.000", "5.000", "sym") +
                              Record(kBlock, "MAUER", "0.000", "0.000", "NIL", "SYM"));

  // Contents of the kinds chosen, also when inserts are not.
  RunSettings points_only = WithContents();
  // Inserts are switched off too: their own records go, yet their blocks are still placed and
  // their points written.
  points_only.lines = points_only.circles = points_only.texts = points_only.blocks = false;
  EXPECT_EQ(RunOn(drawing, points_only).output,
            Record("Punkt", "MAUER", "100.000", "204.000", "NIL") +
                Record("Punkt", "MAUER", "48.000", "60.000", "5.000") +
                Record("Punkt", "MAUER", "0.000", "2.000", "NIL"));
}

TEST(BlockContents, NestedBlocksAddTheirPlacementsAndLayerZeroTakesTheInserts) {
  const Lines blocks = BlocksSection(Concat({
      Block("C", Point("0", "1", "0")),
      Block("B", Concat({Point("OWN", "1", "0"),
                         Insert("0", "C", {" 10", "0", " 20", "10", " 50", "90"})})),
      Block("A", Concat({Point("0", "1", "0"), Insert("0", "B", {" 10", "10", " 20", "0"})})),
  }));
  // A is scaled by 2 at (100, 100); B sits at (10, 0) in A, and C sits at (0, 10) in B, turned 90
  // degrees.
  const Lines entities = Insert("N", "A", {" 10", "100", " 20", "100", " 41", "2", " 42", "2"});
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), WithContents());
  EXPECT_EQ(run.error, "");
  // C's point: (1, 0) turned to (0, 1), plus (0, 10) in B gives (0, 11), plus (10, 0) in A gives
  // (10, 11), doubled and moved gives (120, 122). Entities and inserts on layer 0 take N from the
  // top insert; OWN stays.
  EXPECT_EQ(run.output, Record(kBlock, "N", "100.000", "100.000", "NIL", "A") +
                            Record("Punkt", "N", "102.000", "100.000", "NIL") +
                            Record(kBlock, "N", "120.000", "100.000", "NIL", "B") +
                            Record("Punkt", "OWN", "122.000", "100.000", "NIL") +
                            Record(kBlock, "N", "120.000", "120.000", "NIL", "C") +
                            Record("Punkt", "N", "120.000", "122.000", "NIL"));
}

TEST(BlockContents, MinsertPlacesItsGridRowByRow) {
  const Lines blocks = BlocksSection(Block("M", Point("0", "0", "0")));
  // Columns 10 apart, rows 5, the grid turned by 90 degrees.
  const Lines entities = Insert("S", "M", {" 10", "0", " 20", "0", " 70", "3", " 71", "2", " 44",
                                           "10", " 45", "5", " 50", "90"});
  RunSettings settings = WithContents();
  settings.blocks = false;
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), settings);
  EXPECT_EQ(run.error, "");
  // Cell (column, row) is offset (10 column, 5 row), turned 90 degrees to (-5 row, 10 column); all
  // three columns of row 0 come before row 1.
  EXPECT_EQ(run.output, Record("Punkt", "S", "0.000", "0.000", "NIL") +
                            Record("Punkt", "S", "0.000", "10.000", "NIL") +
                            Record("Punkt", "S", "0.000", "20.000", "NIL") +
                            Record("Punkt", "S", "-5.000", "0.000", "NIL") +
                            Record("Punkt", "S", "-5.000", "10.000", "NIL") +
                            Record("Punkt", "S", "-5.000", "20.000", "NIL"));
}

TEST(BlockContents, DirectionsOfInsertAndEntityBothApply) {
  // A circle drawn mirrored inside a block inserted mirrored lands where
  // it started: two mirror images. Its height is known on the way.
  const Lines blocks = BlocksSection(Block(
      "D", {"  0", "CIRCLE", "  8", "K", " 10", "3", " 20", "4", " 40", "1", "230", "-1"}));
  // The insert's point (1, 2) lies in the insert's own plane, so it is added before that plane's
  // mirror by direction (0, 0, -1) applies.
  const Lines entities = Insert("I", "D", {" 10", "1", " 20", "2", "230", "-1"});
  RunSettings settings = WithContents();
  settings.blocks = false;
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), settings);
  EXPECT_EQ(run.error, "");
  // In the block: (-3, 4, 0). Placed at (1, 2): (-2, 6, 0). Mirrored: (2, 6, 0).
  EXPECT_EQ(run.output, Record("Kreiszentrum", "K", "2.000", "6.000", "0.000"));
}

TEST(BlockContents, MissingBlocksAndExternalReferencesAreNotedOnce) {
  // Flag 4 makes XR an external reference, whose contents are not placed.
  const Lines blocks = BlocksSection(Block("XR", Point("0", "1", "1"), {" 10", "0", " 20", "0"}, "4"));
  const Lines entities = Concat({Insert("I", "NOPE", {" 10", "1", " 20", "2"}),
                                 Insert("I", "nope", {" 10", "3", " 20", "4"}),
                                 Insert("I", "XR", {" 10", "5", " 20", "6"}),
                                 Insert("I", "XR", {" 10", "7", " 20", "8"})});
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), WithContents());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record(kBlock, "I", "1.000", "2.000", "NIL", "NOPE") +
                            Record(kBlock, "I", "3.000", "4.000", "NIL", "nope") +
                            Record(kBlock, "I", "5.000", "6.000", "NIL", "XR") +
                            Record(kBlock, "I", "7.000", "8.000", "NIL", "XR"));
  // NOPE and nope fold to the same name, so the second missing insert notes nothing new; the same
  // holds for the two XR inserts.
  EXPECT_EQ(Occurrences(run.lines, "Block NOPE nicht gefunden."), 1u);
  EXPECT_EQ(Occurrences(run.lines, "Block XR ist eine externe Referenz."), 1u);
}

TEST(BlockContents, ABlockThatInsertsItselfEndsTheRunAfterTheRecordsBefore) {
  const Lines blocks = BlocksSection(Concat({
      Block("X", Concat({Point("0", "1", "1"), Insert("0", "Y", {" 10", "0", " 20", "0"})})),
      Block("Y", Insert("0", "x", {" 10", "0", " 20", "0"})),
  }));
  // X holds a point and inserts Y, which inserts x, the same block as X without regard to case.
  const Lines entities =
      Concat({Point("P", "9", "9"), Insert("I", "X", {" 10", "0", " 20", "0"}),
              Point("P", "8", "8")});
  RunSettings settings = WithContents();
  settings.blocks = false;
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), settings);
  EXPECT_EQ(run.error, "Block X inserts itself.");
  EXPECT_EQ(run.error_file, ErrorFile::kInput);
  // The error names the line LineOf finds for the third INSERT of the input: the top insert in the
  // entities section, not the nested ones in the blocks.
  EXPECT_EQ(run.error_line, LineOf(Concat({blocks, {"  0", "SECTION", "  2", "ENTITIES"}, entities}),
                                   "INSERT", 3));
  // Records written before the error stay: the point before the insert, and X's point (1, 1) on
  // layer I. The point after the insert is never reached.
  EXPECT_EQ(run.output, Record("Punkt", "P", "9.000", "9.000", "NIL") +
                            Record("Punkt", "I", "1.000", "1.000", "NIL"));
}

TEST(BlockContents, SixtyFourLevelsArePlacedAndOneMoreIsAnError) {
  // B1 inserts B2, ..., each one unit further; the last holds a point.
  auto chain = [](int blocks) {
    Lines all;
    for (int i = 1; i < blocks; ++i) {
      all = Concat({all, Block("B" + std::to_string(i),
                               Insert("0", "B" + std::to_string(i + 1), {" 10", "1", " 20", "0"}))});
    }
    return Concat({all, Block("B" + std::to_string(blocks), Point("0", "0", "0"))});
  };
  RunSettings settings = WithContents();
  settings.blocks = false;
  const Lines top = Insert("I", "B1", {" 10", "0", " 20", "0"});
  // With 64 blocks, the top insert places B1, and B1 to B63 each add one unit, so the point in B64
  // lands at x 63.
  RunOutcome deep = RunOn(EntitiesDrawing(top, BlocksSection(chain(64))), settings);
  EXPECT_EQ(deep.error, "");
  EXPECT_EQ(deep.output, Record("Punkt", "I", "63.000", "0.000", "NIL"));
  RunOutcome deeper = RunOn(EntitiesDrawing(top, BlocksSection(chain(65))), settings);
  // With 65 blocks the error comes before any record, since only the deepest block holds a point.
  EXPECT_EQ(deeper.error, "Block B65 is nested deeper than 64 blocks.");
  EXPECT_EQ(deeper.output, "");
}

TEST(BlockContents, KeptDefinitionsPastTheirMemoryFailNamingTheBlock) {
  // Start counts sizeof(BlockDefinition) plus twice the name length, so the first block must fit
  // in 200 bytes and the second must pass them.
  BlockDefinitions definitions(200);
  definitions.Start("SMALL");
  EXPECT_THROW(
      {
        try {
          definitions.Start("GR\xD6SSER");
        } catch (const BlockMemoryError& error) {
          // The message gives the Windows-1252 name converted to UTF-8.
          EXPECT_STREQ(error.what(), "Out of memory (block GR\xC3\x96SSER)");
          throw;
        }
      },
      BlockMemoryError);
}

TEST(BlockContents, PolylinesInBlocksAreNumberedAsTheyAreWritten) {
  const Lines blocks = BlocksSection(Block(
      "PL", {"  0", "LWPOLYLINE", "  8", "0", " 90", "2", " 10", "1", " 20", "0", " 10", "2",
             " 20", "0"}));
  // B is placed at (0, 10) with height 1, so its vertices get 1.000, while A's have none.
  const Lines entities = Concat({Insert("A", "PL", {" 10", "0", " 20", "0"}),
                                 Insert("B", "PL", {" 10", "0", " 20", "10", " 30", "1"})});
  RunSettings settings = WithContents();
  settings.blocks = false;
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), settings);
  EXPECT_EQ(run.error, "");
  // Each placement of PL writes a new polyline, numbered 1 and 2 in writing order; the definition
  // itself is never numbered.
  EXPECT_EQ(run.output, Record("Polylinie", "A", "1.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "A", "2.000", "0.000", "NIL", "1") +
                            Record("Polylinie", "B", "1.000", "10.000", "1.000", "2") +
                            Record("Polylinie", "B", "2.000", "10.000", "1.000", "2"));
  // The summary counts placed polylines and their vertices: 2 polylines with 2 vertices each.
  EXPECT_EQ(run.lines.back(), "2 Polylinien mit insgesamt 4 Stuetzpunkten ausgegeben.");
}

}  // namespace
}  // namespace tubral::testing
