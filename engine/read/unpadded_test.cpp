// Drawings whose group codes stand bare on their lines ("0", "8", "10")
// instead of right-aligned in three characters. Such a file is told by the
// bare "2" right before its ENTITIES line; in it a code only counts on an
// odd-numbered line, because values such as a colour 8 or an X of 10 stand
// on the even lines between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extraction.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

// Codes on the odd lines, values on the even ones: the file's first line is
// a code.
Lines Unpadded(const Lines& entities) {
  return Concat({{"0", "SECTION", "2", "ENTITIES"}, entities, {"0", "ENDSEC", "0", "EOF"}});
}

// One drawing, together with the output file and the final result line its run must give.
struct Fixture {
  const char* name;
  Lines file;
  std::string output;
  std::string summary;  // the run's last result line
};

// Runs the CR LF text from memory and checks that it reads without error. The ASSERT keeps back()
// off an empty vector; because it sits in a helper, it ends only this call, and the loop goes on
// to the next fixture.
void ExpectRun(const Fixture& f) {
  SCOPED_TRACE(f.name);
  RunOutcome run = RunOn(CrLf(f.file));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, f.output);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), f.summary);
}

TEST(UnpaddedTest, ValuesThatLookLikeCodesAreNotTakenForThem) {
  const Fixture fixtures[] = {
      {"a text height 1 right before the string's code 1",
       Unpadded({"0", "TEXT", "5", "2A", "8", "T", "10", "1", "20", "2", "30", "0", "40", "1",
                 "1", "Hallo", "50", "0"}),
       Record("TEXT", "T", "1.000", "2.000", "0.000", "Hallo"), "1 Texte ausgegeben."},
      {"a text string code right after the point",
       Unpadded({"0", "TEXT", "8", "T", "10", "3", "20", "4", "1", "Erster", "40", "1",
                 "0", "TEXT", "8", "T", "10", "5", "20", "6", "40", "1", "1", "Zweiter"}),
       Record("TEXT", "T", "3.000", "4.000", "NIL", "Erster") +
           Record("TEXT", "T", "5.000", "6.000", "NIL", "Zweiter"),
       "2 Texte ausgegeben."},
      {"a lightweight polyline with an X of 0, a Y of 10 and a Y of 0",
       // Widths of 10 and a bulge of 0 stand between the vertices.
       Unpadded({"0", "LWPOLYLINE", "8", "0", "90", "3", "70", "0",
                 "10", "0", "20", "10", "40", "10", "41", "10", "42", "0",
                 "10", "10", "20", "0",
                 "10", "5", "20", "10"}),
       Record("Polylinie", "0", "0.000", "10.000", "NIL", "1") +
           Record("Polylinie", "0", "10.000", "0.000", "NIL", "1") +
           Record("Polylinie", "0", "5.000", "10.000", "NIL", "1"),
       "1 Polylinien mit insgesamt 3 Stuetzpunkten ausgegeben."},
      {"a handle 8 and a colour 8 before the layer",
       Unpadded({"0", "CIRCLE", "5", "8", "62", "8", "8", "WALLS", "10", "1", "20", "2",
                 "30", "3", "40", "1"}),
       Record("Kreiszentrum", "WALLS", "1.000", "2.000", "3.000"),
       "1 Kreismittelpunkte ausgegeben."},
      {"a line without heights",
       Unpadded({"0", "LINE", "8", "0", "10", "1", "20", "2", "11", "3", "21", "4"}),
       Record("Linienanfang", "0", "1.000", "2.000", "NIL") +
           Record("Linienende", "0", "3.000", "4.000", "NIL"),
       "2 Linienpunkte ausgegeben."},
      {"a line with both heights",
       Unpadded({"0", "LINE", "5", "10", "8", "0", "10", "0", "20", "11", "30", "5",
                 "11", "10", "21", "31", "31", "7"}),
       Record("Linienanfang", "0", "0.000", "11.000", "5.000") +
           Record("Linienende", "0", "10.000", "31.000", "7.000"),
       "2 Linienpunkte ausgegeben."},
      {"a classic polyline with 3D vertices",
       Unpadded({"0", "POLYLINE", "8", "PL", "66", "1", "10", "0", "20", "0", "30", "0",
                 "70", "8",
                 "0", "VERTEX", "8", "PL", "62", "10", "10", "1", "20", "2", "30", "3",
                 "70", "32",
                 "0", "VERTEX", "8", "PL", "10", "4", "20", "30", "30", "6", "70", "32",
                 "0", "SEQEND", "8", "PL"}),
       Record("Polylinie", "PL", "1.000", "2.000", "3.000", "1") +
           Record("Polylinie", "PL", "4.000", "30.000", "6.000", "1"),
       "1 Polylinien mit insgesamt 2 Stuetzpunkten ausgegeben."},
  };
  for (const Fixture& f : fixtures) {
    // Checks the fixture itself: an odd count would push ENDSEC and EOF onto even lines, and the
    // run would then test a broken drawing rather than the reader.
    ASSERT_EQ(f.file.size() % 2, 0u) << f.name << ": codes and values must stay paired";
    ExpectRun(f);
  }
}

// In a file with padded codes, the bare handle "8" and colour "10" are values whichever line they
// stand on. The second fixture differs from the first only by its blank first line, and both must
// give the same record.
TEST(UnpaddedTest, BareValuesInPaddedFilesAreStillIgnored) {
  const Fixture fixtures[] = {
      {"values on the even lines",
       {"  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  5", "8", " 62", "10",
        "  8", "WALLS", " 10", "1.5", " 20", "2.5", " 30", "0.5", " 40", "1",
        "  0", "ENDSEC", "  0", "EOF"},
       Record("Kreiszentrum", "WALLS", "1.500", "2.500", "0.500"),
       "1 Kreismittelpunkte ausgegeben."},
      // A blank first line puts the bare values on odd lines.
      {"values on the odd lines",
       {"", "  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  5", "8", " 62", "10", "  8", "WALLS", " 10", "1.5",
        " 20", "2.5", " 30", "0.5", " 40", "1", "  0", "ENDSEC", "  0", "EOF"},
       Record("Kreiszentrum", "WALLS", "1.500", "2.500", "0.500"),
       "1 Kreismittelpunkte ausgegeben."},
  };
  for (const Fixture& f : fixtures) ExpectRun(f);
}

TEST(UnpaddedTest, TheStyleIsJudgedAfreshInEveryRun) {
  const std::string dir = MakeTempDir();
  ExtractionState state;
  state.InFileName = dir + "/bare.dxf";
  state.OutFileName = dir + "/bare.txt";
  WriteFile(state.InFileName, CrLf(Unpadded({"0", "POINT", "8", "0", "10", "1", "20", "2"})));
  RunOutcome bare = RunWith(state, RunSettings{});
  EXPECT_EQ(bare.output, Record("Punkt", "0", "1.000", "2.000", "NIL"));

  // Only the file names change; the test resets nothing else in the state used by the bare run.
  state.InFileName = dir + "/padded.dxf";
  state.OutFileName = dir + "/padded.txt";
  WriteFile(state.InFileName,
            CrLf({"", "  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  5", "8", "  8", "P", " 10", "3", " 20", "4",
                  "  0", "EOF"}));
  RunOutcome padded = RunWith(state, RunSettings{});
  EXPECT_EQ(padded.error, "");
  EXPECT_EQ(padded.output, Record("Punkt", "P", "3.000", "4.000", "NIL"));
}

TEST(UnpaddedTest, WholeDrawing) {
  // Every section uses bare codes, header, tables and blocks included, and the values include bare
  // numbers such as the colour 8, a Y of 10 and flags of 0. The version AC1015 comes before
  // AC1021, so the text keeps its Windows-1252 byte \xFC.
  const Lines file = {
      "0", "SECTION", "2", "HEADER",
      "9", "$ACADVER", "1", "AC1015", "9", "$INSUNITS", "70", "4",
      "0", "ENDSEC",
      "0", "SECTION", "2", "TABLES",
      "0", "TABLE", "2", "LAYER", "70", "1",
      "0", "LAYER", "2", "Mauer", "70", "0", "62", "8", "6", "CONTINUOUS",
      "0", "ENDTAB",
      "0", "ENDSEC",
      "0", "SECTION", "2", "BLOCKS",
      "0", "BLOCK", "8", "0", "2", "Baum", "70", "0", "10", "0", "20", "0", "30", "0",
      "0", "CIRCLE", "8", "0", "10", "0", "20", "0", "30", "0", "40", "1",
      "0", "ENDBLK", "8", "0",
      "0", "ENDSEC",
      "0", "SECTION", "2", "ENTITIES",
      "0", "LINE", "5", "8", "100", "AcDbEntity", "8", "Mauer", "62", "8",
      "100", "AcDbLine", "10", "0", "20", "10", "30", "0", "11", "10", "21", "10", "31", "2.5",
      "0", "CIRCLE", "5", "1A", "8", "Mauer", "10", "5", "20", "5", "30", "0", "40", "1",
      "0", "TEXT", "5", "1B", "8", "Beschr", "10", "1", "20", "1", "30", "0", "40", "1",
      "1", "Eingang S\xFC" "d", "50", "0",
      "0", "INSERT", "5", "1C", "8", "0", "2", "Baum", "10", "8", "20", "8", "30", "0",
      "0", "LWPOLYLINE", "5", "1D", "8", "Mauer", "90", "2", "70", "1", "43", "0",
      "10", "0", "20", "0", "10", "10", "20", "0",
      "0", "POINT", "5", "1E", "8", "0", "10", "3", "20", "4",
      "0", "ENDSEC",
      "0", "EOF"};
  // All codes must stay on odd lines, which an odd count of lines would upset at the end.
  ASSERT_EQ(file.size() % 2, 0u);
  RunOutcome run = RunOn(CrLf(file));
  EXPECT_EQ(run.error, "");
  // Only the entities section yields records: the circle inside block Baum gives none, and the
  // insert gives its insertion point with the block name. The lightweight polyline, closed by its
  // 70 of 1, gives each of its two vertices once, without repeating the first.
  EXPECT_EQ(run.output,
            Record("Linienanfang", "Mauer", "0.000", "10.000", "0.000") +
                Record("Linienende", "Mauer", "10.000", "10.000", "2.500") +
                Record("Kreiszentrum", "Mauer", "5.000", "5.000", "0.000") +
                Record("TEXT", "Beschr", "1.000", "1.000", "0.000", "Eingang S\xFC" "d") +
                Record("Blockeinf\xFC" "gepunkt", "0", "8.000", "8.000", "0.000", "Baum") +
                Record("Polylinie", "Mauer", "0.000", "0.000", "NIL", "1") +
                Record("Polylinie", "Mauer", "10.000", "0.000", "NIL", "1") +
                Record("Punkt", "0", "3.000", "4.000", "NIL"));
  // There is a progress line for the ENTITIES line, for each entity in that section and for EOF on
  // the last line, but none for the other sections or the block's contents. The file's first
  // CIRCLE is the one in the block, so the 2 picks the CIRCLE of the entities section. The block
  // label is checked here in UTF-8, while the output file above holds it in Windows-1252.
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ergebnis :",
                           Progress(LineOf(file, "ENTITIES"), "ENTITIES"),
                           Progress(LineOf(file, "LINE"), "LINE"),
                           Progress(LineOf(file, "CIRCLE", 2), "CIRCLE"),
                           Progress(LineOf(file, "TEXT"), "TEXT"),
                           Progress(LineOf(file, "INSERT"), "INSERT"),
                           Progress(LineOf(file, "LWPOLYLINE"), "LWPOLYLINE"),
                           Progress(LineOf(file, "POINT"), "POINT"),
                           Progress(file.size(), "EOF"),
                           "1 Texte ausgegeben.",
                           "1 Kreismittelpunkte ausgegeben.",
                           "2 Linienpunkte ausgegeben.",
                           "1 Punkte ausgegeben.",
                           "1 Blockeinf\xC3\xBCgepunkte ausgegeben.",
                           "1 Polylinien mit insgesamt 2 Stuetzpunkten ausgegeben.",
                       }));
}

}  // namespace
}  // namespace tubral::testing
