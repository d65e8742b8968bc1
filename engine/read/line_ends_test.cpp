// Line ends, the end of the input and long lines as a whole run meets them.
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

// Each of the five inputs must give the worked example's progress lines and output. The mixed case
// cycles CR LF, LF and CR over the lines, so each kind of end follows each other kind.
TEST(LineEndRunTest, LineEndsOfEveryKindReadAlike) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string mixed;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (size_t i = 0; i < kWorkedExample.size(); ++i) mixed += kWorkedExample[i] + ends[i % 3];
  const Case cases[] = {
      {"CR LF", CrLf(kWorkedExample)},
      {"LF", JoinLines(kWorkedExample, "\n")},
      {"CR", JoinLines(kWorkedExample, "\r")},
      {"mixed", mixed},
      {"no end after the last line",
       CrLf(kWorkedExample).substr(0, CrLf(kWorkedExample).size() - 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(c.bytes);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.lines, kWorkedExampleResult);
    EXPECT_EQ(run.output, kWorkedExampleOutput);
  }
}


TEST(LineEndRunTest, AnEmptyLastLineIsStillRead) {
  RunOutcome run = RunOn(CrLf(kWorkedExample) + "\r\n");
  std::vector<std::string> expected = kWorkedExampleResult;
  expected[4] = Progress(37, "");
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.output, kWorkedExampleOutput);
}


// 0x1A ends the input both between lines and inside a line. Only the first circle, complete before
// the byte, is written, and the run fails because the end marker lies behind the byte.
TEST(LineEndRunTest, TheEndOfFileByteEndsTheInput) {
  const Lines circle = {"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "1",
                        " 30", "0", " 40", "1"};
  const std::string rest = CrLf({"  0", "CIRCLE", "  8", "0", " 10", "2", " 20", "2"}) +
                           CrLf(kTail);
  struct Case {
    const char* name;
    std::string bytes;
    std::string last_progress;
  };
  const Case cases[] = {
      {"between lines", CrLf(Concat({kHead, circle, {"  0"}})) + "\x1A" + rest,
       Progress(17, "  0")},
      {"inside a line", CrLf(Concat({kHead, circle, {"  0"}})) + "CIR\x1A" "CLE\r\n" + rest,
       Progress(18, "CIR")},
  };
  // What follows the byte is never seen, the end marker included: the
  // drawing counts as cut there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(c.bytes);
    EXPECT_EQ(run.error, "Read beyond end of file.");
    EXPECT_EQ(run.output, Record("Kreiszentrum", "0", "1.000", "1.000", "0.000"));
    EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                   Progress(6, "CIRCLE"), c.last_progress}));
  }
}


// The last number has no line end, so the reader meets the file's end inside it and must still
// take all of 7.5.
TEST(LineEndRunTest, AHeightOnTheLastLineWithoutLineEnd) {
  RunOutcome run =
      RunOn(CrLf(Concat({kHead, {"  0", "POINT", "  8", "0", " 10", "1", " 20", "2", " 30"}})) +
            "7.5");
  // The height is read whole; the drawing, which has no end marker, fails.
  EXPECT_EQ(run.error, "Read beyond end of file.");
  EXPECT_EQ(run.output, Record("Punkt", "0", "1.000", "2.000", "7.500"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Ergebnis :", Progress(4, "ENTITIES"),
                                                 Progress(6, "POINT")}));
}


// The text line must come out byte for byte, its marked first and last characters included, and
// the POINT behind it must still be read.
TEST(LineEndRunTest, LongLinesAreReadAndWrittenWhole) {
  // Longer than any block the reader takes at once.
  std::string text(700000, 'x');
  text.front() = 'A';
  text.back() = 'Z';
  const std::string layer = "Eine_Ebene_mit_25_Zeichen";  // 25 bytes shift the columns by 5
  ASSERT_EQ(layer.size(), 25u);
  RunOutcome run = RunOn(Padded({"  0", "TEXT", "  8", layer, " 10", "1", " 20", "2", " 30",
                                 "0", "  1", text, "  0", "POINT", "  8", "0", " 10", "3",
                                 " 20", "4"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Blanks(16) + "TEXT " + layer + " " + Blanks(11) + "1.000 " + Blanks(11) +
                            "2.000 " + Blanks(7) + "0.000 " + text + "\r\n" +
                            Record("Punkt", "0", "3.000", "4.000", "NIL"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "1 Punkte ausgegeben.");
}


// 65537 is one past what 16 bits hold, so polyline counts and line numbers must not wrap.
TEST(LineEndRunTest, CountsAndLineNumbersPast65535) {
  // 65537 single-vertex polylines: eight lines each, 524304 lines in all.
  const int kPolylines = 65537;
  std::string drawing = CrLf(kHead);
  std::string expected_output;
  for (int i = 1; i <= kPolylines; ++i) {
    drawing += "  0\r\nLWPOLYLINE\r\n  8\r\n0\r\n 10\r\n" + std::to_string(i) +
               "\r\n 20\r\n0.5\r\n";
    expected_output += Record("Polylinie", "0", std::to_string(i) + ".000", "0.500", "NIL",
                              std::to_string(i));
  }
  drawing += CrLf(kTail);
  RunOutcome run = RunOn(drawing);
  EXPECT_EQ(run.error, "");
  EXPECT_TRUE(run.output == expected_output) << "output differs";
  ASSERT_EQ(run.lines.size(), 1u + 1u + kPolylines + 1u + 1u);
  // Polyline k's name line is 4 + 8k - 6: kHead's 4 lines, then 8 lines per polyline, with the
  // name second among them. For k = 8192 that is 65534.
  EXPECT_EQ(run.lines[1 + 8192], Progress(4 + 8192 * 8 - 6, "LWPOLYLINE"));
  EXPECT_EQ(run.lines[1 + 65536], Progress(4 + 65536 * 8 - 6, "LWPOLYLINE"));
  // For k = 65537: 4 + 524296 - 6 = 524294.
  EXPECT_EQ(run.lines[1 + 65537], Progress(524294, "LWPOLYLINE"));
  // 4 head lines, 524296 polyline lines and kTail's 4 make 524304, the last being EOF.
  EXPECT_EQ(run.lines[kPolylines + 2], Progress(524304, "EOF"));
  EXPECT_EQ(run.lines.back(), "65537 Polylinien mit insgesamt 65537 Stuetzpunkten ausgegeben.");
  // Progress of the bytes read ends with the whole file.
  ASSERT_FALSE(run.progress.empty());
  // The last progress pair must hold the drawing's size in both places, and the first members
  // never decrease.
  const std::pair<uint64_t, uint64_t> whole(drawing.size(), drawing.size());
  EXPECT_EQ(run.progress.back(), whole);
  for (size_t i = 1; i < run.progress.size(); ++i) {
    EXPECT_LE(run.progress[i - 1].first, run.progress[i].first);
  }
}


// Runs the worked example with files.piece set from 1 to 4096, for each kind of line end; the
// progress lines and the written output must match those of an ordinary run.
TEST(LineEndRunTest, ReadingInSmallPiecesChangesNothing) {
  for (size_t piece : {1, 2, 3, 7, 4096}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE("piece " + std::to_string(piece) + (end[0] == '\r' ? " CR" : " LF"));
      MemoryFiles files(JoinLines(kWorkedExample, end));
      files.piece = piece;
      ExtractionState state;
      state.InFileName = "in.dxf";
      state.OutFileName = "out.txt";
      RunOutcome run = RunWith(state, RunSettings{}, files);
      EXPECT_EQ(run.error, "");
      EXPECT_EQ(run.lines, kWorkedExampleResult);
      EXPECT_EQ(files.written, kWorkedExampleOutput);
    }
  }
}

}  // namespace
}  // namespace tubral::testing
