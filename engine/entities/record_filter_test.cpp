// Only the layers and the space asked for: records of other entities are
// neither written nor counted.
#include "engine/entities/record_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

// Builds a POINT on `layer` at (x, 0) with no height. `more` goes between the layer and the
// coordinates, as the 67 groups do below.
Lines Point(const std::string& layer, const std::string& x, const Lines& more = {}) {
  return Concat({{"  0", "POINT", "  8", layer}, more, {" 10", x, " 20", "0"}});
}

// Five points with X from 1 to 5, on layers that differ in case, in suffix, in a byte outside
// ASCII and in a trailing digit.
const Lines kLayers = Concat({Point("MAUER", "1"), Point("Mauer_alt", "2"), Point("PUNKTE", "3"),
                              Point("Geb\xE4ude", "4"), Point("HILFS1", "5")});

// The expected records for the given (layer, X) pairs in order, each at Y 0 and with no height.
std::string Records(const std::vector<std::pair<std::string, std::string>>& points) {
  std::string out;
  for (const auto& [layer, x] : points) out += Record("Punkt", layer, x + ".000", "0.000", "NIL");
  return out;
}

// Matching ignores case but covers the whole name ("mauer" misses Mauer_alt). * and ? are
// wildcards, ! excludes, and commas separate patterns. A UTF-8 pattern matches the drawing's
// single-byte name, and an empty filter passes everything.
TEST(RecordFilter, LayersIncludeExcludeAndMatchWildcardsAndUmlauts) {
  struct Case {
    const char* layers;  // UTF-8, as the front ends pass them
    std::vector<std::pair<std::string, std::string>> written;
  };
  const Case cases[] = {
      {"", {{"MAUER", "1"}, {"Mauer_alt", "2"}, {"PUNKTE", "3"}, {"Geb\xE4ude", "4"}, {"HILFS1", "5"}}},
      {"mauer", {{"MAUER", "1"}}},
      {"MAUER*", {{"MAUER", "1"}, {"Mauer_alt", "2"}}},
      {"MAUER*, !*_ALT", {{"MAUER", "1"}}},
      {"!HILFS?", {{"MAUER", "1"}, {"Mauer_alt", "2"}, {"PUNKTE", "3"}, {"Geb\xE4ude", "4"}}},
      {"GEB\xC3\x84UDE, punkte", {{"PUNKTE", "3"}, {"Geb\xE4ude", "4"}}},
      {"KEINER", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    RunSettings settings;
    settings.layers = c.layers;
    RunOutcome run = RunOn(EntitiesDrawing(kLayers), settings);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Records(c.written));
    // Filtered-out points are not counted, so the summary number equals the written ones; when
    // none are written there is no such line to check.
    const std::string summary =
        c.written.empty() ? "" : std::to_string(c.written.size()) + " Punkte ausgegeben.";
    if (!summary.empty()) {
      EXPECT_EQ(run.lines.back(), summary);
    }
  }
}

// Under this header the layer names are read as UTF-8. The pattern ? then matches the one-letter
// layer stored in two bytes, but not the two-letter one.
TEST(RecordFilter, Utf8DrawingsCompareTheirLayersAsCharacters) {
  const Lines header = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1027",
                        "  0", "ENDSEC"};
  const Lines points = Concat({Point("GEB\xC3\x84UDE", "1"), Point("\xD0\x96", "2"),
                               Point("\xD0\x96\xD0\x96", "3")});
  RunSettings settings;
  settings.layers = "geb\xC3\xA4ude, ?";
  // The uppercase UTF-8 layer matches the lowercase pattern and is written converted to the
  // output's code page.
  RunOutcome run = RunOn(EntitiesDrawing(points, header), settings);
  EXPECT_EQ(run.error, "");
  // The Cyrillic letter, which the output's code page lacks, is one
  // character all the same.
  EXPECT_EQ(run.output, Record("Punkt", "GEB\xC4UDE", "1.000", "0.000", "NIL") +
                            Record("Punkt", "\\U+0416", "2.000", "0.000", "NIL"));
}

// A 67 group of 1 puts an entity in paper space, whether padded or not and wherever it stands
// among the groups; 0 or no 67 means model space.
TEST(RecordFilter, SpaceModelOrPaperByGroup67) {
  const Lines entities = Concat({
      Point("M", "1"), Point("P", "2", {" 67", "     1"}), Point("M", "3", {" 67", "0"}),
      {"  0", "LINE", " 67", "1", "  8", "P", " 10", "4", " 20", "0", " 11", "5", " 21", "0"},
      {"  0", "LWPOLYLINE", " 67", "1", "  8", "P", " 10", "6", " 20", "0"},
      {"  0", "LWPOLYLINE", "  8", "M", " 10", "7", " 20", "0"},
  });
  RunSettings model;
  model.space = DrawingSpace::kModel;
  RunOutcome run = RunOn(EntitiesDrawing(entities), model);
  EXPECT_EQ(run.error, "");
  // The polyline written first is number 1: numbers count written ones.
  EXPECT_EQ(run.output, Record("Punkt", "M", "1.000", "0.000", "NIL") +
                            Record("Punkt", "M", "3.000", "0.000", "NIL") +
                            Record("Polylinie", "M", "7.000", "0.000", "NIL", "1"));
  RunSettings paper;
  paper.space = DrawingSpace::kPaper;
  run = RunOn(EntitiesDrawing(entities), paper);
  // Paper space also passes the line, giving both its start and end records.
  EXPECT_EQ(run.output, Record("Punkt", "P", "2.000", "0.000", "NIL") +
                            Record("Linienanfang", "P", "4.000", "0.000", "NIL") +
                            Record("Linienende", "P", "5.000", "0.000", "NIL") +
                            Record("Polylinie", "P", "6.000", "0.000", "NIL", "1"));
  // The model-space polyline skipped in this run is not counted.
  EXPECT_EQ(run.lines.back(), "1 Polylinien mit insgesamt 1 Stuetzpunkten ausgegeben.");
}

// The point on layer 0 inside block S takes the insert's layer MAUER, so it is filtered with the
// insert; the EIGEN point keeps its own layer.
TEST(RecordFilter, BlockContentsPassTheLayerTheyTake) {
  const Lines blocks = {"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "S",
                        " 70", "0", " 10", "0", " 20", "0", "  0", "POINT", "  8", "0", " 10",
                        "1", " 20", "0", "  0", "POINT", "  8", "EIGEN", " 10", "2", " 20", "0",
                        "  0", "ENDBLK", "  0", "ENDSEC"};
  const Lines entities = {"  0", "INSERT", "  8", "MAUER", "  2", "S", " 10", "0", " 20", "0"};
  RunSettings settings;
  settings.block_contents = true;
  settings.layers = "!MAUER";
  RunOutcome run = RunOn(EntitiesDrawing(entities, blocks), settings);
  EXPECT_EQ(run.error, "");
  // The insert and the point that takes its layer stay out.
  EXPECT_EQ(run.output, Record("Punkt", "EIGEN", "2.000", "0.000", "NIL"));
  settings.layers = "MAUER";
  run = RunOn(EntitiesDrawing(entities, blocks), settings);
  // With only MAUER allowed, the insert record (block name last) and the point that took its layer
  // are written, and EIGEN is left out.
  EXPECT_EQ(run.output, Record("Blockeinf\xFCgepunkt", "MAUER", "0.000", "0.000", "NIL", "S") +
                            Record("Punkt", "MAUER", "1.000", "0.000", "NIL"));
}

}  // namespace
}  // namespace tubral::testing
