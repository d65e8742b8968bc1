// The binary reader on crafted files, read through DxfLineReader as a run
// reads them.
#include "engine/read/binary_dxf.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/read/line_reader.h"

namespace tubral {
namespace {

// Serves a string as an input file whose Read hands out at most `piece` bytes per call, so a test
// can force groups to be split across reads at any point.
class MemoryInput : public InputFile {
 public:
  MemoryInput(std::string data, size_t piece) : data_(std::move(data)), piece_(piece) {}
  size_t Read(char* buffer, size_t size) override {
    // Takes the smallest of the caller's room, the piece size and what is left; once everything is
    // served, this is 0.
    size_t n = std::min({size, piece_, data_.size() - pos_});
    data_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }
  // Reports the whole length, however much has been read.
  uint64_t Size() const override { return data_.size(); }

 private:
  std::string data_;
  size_t piece_;
  size_t pos_ = 0;
};

// Builds a binary drawing byte by byte.
class Bytes {
 public:
  // Every drawing built here begins with the binary marker, so a fresh Bytes is already a file
  // with no groups.
  Bytes() : bytes_(kBinaryDxfMarker) {}
  Bytes& Raw(std::string_view raw) {
    bytes_ += raw;
    return *this;
  }
  // Writes the low `size` bytes of `value`, least significant first. For example, Little(1071, 2)
  // gives 0x2F and then 0x04.
  Bytes& Little(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }
  // Strings in the binary form end in a NUL byte, appended after the text.
  Bytes& String(std::string_view text) { return Raw(text).Raw(std::string(1, '\0')); }
  // A double is stored as its eight raw bytes, little-endian.
  Bytes& Double(double value) { return Little(std::bit_cast<uint64_t>(value), 8); }
  std::string bytes_;
};

// The first `n` lines of `data` read in pieces of `piece` bytes, and AtEnd
// after each ('E' ended, '.' not).
std::vector<std::string> ReadLines(const std::string& data, size_t piece, size_t n,
                                   std::string* ends) {
  MemoryInput input(data, piece);
  DxfLineReader reader(input, nullptr);
  std::vector<std::string> lines;
  ends->clear();
  // Asks for exactly `n` lines and records AtEnd after each. A caller asks for one more line than
  // the file holds, to see the empty line and the end flag past the last group.
  for (size_t i = 0; i < n; ++i) {
    lines.emplace_back(reader.Next());
    *ends += reader.AtEnd() ? 'E' : '.';
  }
  return lines;
}

// What ReadLines gives for a file of `lines`, read one line past its end.
std::string EndsOf(const std::vector<std::string>& lines) {
  // With no lines, the one read past the end is already ended. With three lines the flags are
  // "..EE": not ended after the first two, then ended after the last line and after the empty read
  // beyond it.
  if (lines.empty()) return "E";
  return std::string(lines.size() - 1, '.') + "EE";
}

struct Case {
  const char* name;
  std::string data;
  std::vector<std::string> lines;  // then one empty line at the end
};

const std::string kNul(1, '\0');

// Each case read in pieces of each size gives its lines, then an empty one,
// and the line ends of an ASCII drawing of those lines.
template <size_t N>
void ExpectLines(const Case (&cases)[N], std::initializer_list<size_t> pieces) {
  // Each case is read once per piece size, so the same bytes are split at different places. Both
  // the lines and the end flags must match a file holding exactly c.lines.
  for (const Case& c : cases) {
    for (size_t piece : pieces) {
      std::string ends;
      std::vector<std::string> expected = c.lines;
      expected.push_back("");
      EXPECT_EQ(ReadLines(c.data, piece, expected.size(), &ends), expected)
          << c.name << ", pieces of " << piece;
      EXPECT_EQ(ends, EndsOf(c.lines)) << c.name;
    }
  }
}

TEST(BinaryDxfReader, GivesTheLinesOfTheAsciiForm) {
  // Code 255 escapes a two-byte code in the one-byte form. The value kinds covered include a
  // string with CR LF, doubles, 16-, 32- and 64-bit integers, a byte, chunks of three and zero
  // bytes, and an empty string.
  std::string one_byte = Bytes()
      .Little(0, 1).String("SECTION")
      .Little(8, 1).String("A\r\nB\x1A" "C")
      .Little(10, 1).Double(1.5)
      .Little(20, 1).Double(-0.1)
      .Little(30, 1).Double(1e300)
      .Little(62, 1).Little(static_cast<uint16_t>(-7), 2)
      .Little(90, 1).Little(0xFFFFFFFF, 4)
      .Little(160, 1).Little(1234567890123ULL, 8)
      .Little(255, 1).Little(290, 2).Little(1, 1)
      .Little(255, 1).Little(310, 2).Little(3, 1).Raw(std::string_view("\x00\xAB\x0D", 3))
      .Little(255, 1).Little(1071, 2).Little(70000, 4)
      .Little(255, 1).Little(1004, 2).Little(0, 1)
      .Little(255, 1).Little(1000, 2).String("")
      .Little(0, 1).String("EOF")
      .bytes_;
  std::string two_byte = Bytes()
      .Little(0, 2).String("SECTION")
      .Little(2, 2).String("B\xC3\xA4ume")
      .Little(11, 2).Double(std::numeric_limits<double>::quiet_NaN())
      .Little(21, 2).Double(-std::numeric_limits<double>::infinity())
      .Little(40, 2).Double(123456789012.3456)
      .Little(70, 2).Little(123456 & 0xFFFF, 2)
      .Little(420, 2).Little(16777215, 4)
      .Little(1010, 2).Double(0.0)
      .Little(1070, 2).Little(32767, 2)
      .Little(999, 2).String("comment")
      .bytes_;
  // Worked values: -7 is written as the 16-bit 65529 and reads back right-aligned in six places;
  // 0xFFFFFFFF under code 90 reads as -1; the CR LF inside the layer name becomes two spaces;
  // chunk bytes come out as upper-case hex. In the two-byte drawing, 123456 & 0xFFFF is 57920,
  // which as a signed 16-bit value is -7616.
  const Case cases[] = {
      {"one-byte codes", one_byte,
       {"  0", "SECTION", "  8", "A  B\x1A" "C", " 10", "1.5", " 20", "-0.1", " 30", "1e+300",
        " 62", "    -7", " 90", "    -1", "160", "1234567890123", "290", "     1", "310",
        "00AB0D", "1071", " 70000", "1004", "", "1000", "", "  0", "EOF"}},
      {"two-byte codes", two_byte,
       {"  0", "SECTION", "  2", "B\xC3\xA4ume", " 11", "nan", " 21", "-inf", " 40",
        "123456789012.3456", " 70", " -7616", "420", "16777215", "1010", "0", "1070", " 32767",
        "999", "comment"}},
      {"marker alone", std::string(kBinaryDxfMarker), {}},
  };
  // Pieces of 1 split every value, pieces of 7 split each double, and 1 MiB gives the whole file
  // in one read.
  ExpectLines(cases, {1, 7, size_t{1} << 20});
}

TEST(BinaryDxfReader, AFileCutInsideAGroupEndsAfterTheLastWholeGroup) {
  std::string whole = Bytes()
      .Little(0, 1).String("SECTION")
      .Little(10, 1).Double(2.0)
      .Little(255, 1).Little(310, 2).Little(2, 1).Raw("\x01\x02")
      .Little(1, 1).String("text")
      .bytes_;
  const std::vector<std::string> all = {"  0", "SECTION", " 10", "2", "310", "0102", "  1", "text"};
  // Every cut inside the last three groups, by where it falls.
  size_t marker = kBinaryDxfMarker.size();
  // The SECTION group takes one code byte plus "SECTION" and its NUL (9 bytes), and the double
  // group one code byte plus eight (9). The chunk group takes the escape, two code bytes, a count
  // byte and two data bytes (6).
  size_t after_section = marker + 9, after_double = after_section + 9,
         after_chunk = after_double + 6;
  // Sizes run from the marker alone to one byte short of the whole file, so the last group is
  // never complete, and a cut exactly at a boundary keeps every group before it.
  for (size_t size = marker; size < whole.size(); ++size) {
    // For example, a size of marker + 12 falls inside the double, so only the two lines of the
    // SECTION group are expected.
    size_t groups = size < after_section ? 0 : size < after_double ? 1 : size < after_chunk ? 2 : 3;
    std::vector<std::string> expected(all.begin(), all.begin() + 2 * groups);
    std::string ends;
    // Pieces of 3 also make the cuts fall across reads; one line past the whole groups is asked
    // for, to see the empty line.
    std::vector<std::string> lines = ReadLines(whole.substr(0, size), 3, 2 * groups + 1, &ends);
    std::vector<std::string> read_expected = expected;
    read_expected.push_back("");
    EXPECT_EQ(lines, read_expected) << "cut at " << size;
    EXPECT_EQ(ends, EndsOf(expected)) << "cut at " << size;
  }
}

TEST(BinaryDxfReader, TakesTheCodeWidthUnderWhichTheDrawingStarts) {
  // Three blocks and five bytes, so the comment spans several buffer blocks before the groups that
  // follow it.
  const std::string long_comment(3 * BlockBuffer::kBlockSize + 5, 'c');
  // In the one-byte form the comment's code 999 needs the 255 escape and two bytes, while the
  // two-byte form writes 999 as two bytes alone. The files start differently, yet both must give
  // the same lines.
  auto one_byte = [](std::string_view comment) {
    return Bytes().Little(255, 1).Little(999, 2).String(comment)
        .Little(0, 1).String("SECTION").Little(2, 1).String("HEADER").bytes_;
  };
  auto two_byte = [](std::string_view comment) {
    return Bytes().Little(999, 2).String(comment)
        .Little(0, 2).String("SECTION").Little(2, 2).String("HEADER").bytes_;
  };
  auto lines = [](std::string comment) {
    return std::vector<std::string>{"999", comment, "  0", "SECTION", "  2", "HEADER"};
  };
  const Case cases[] = {
      {"one-byte codes after a comment", one_byte("made by hand"), lines("made by hand")},
      {"two-byte codes after a comment", two_byte("made by hand"), lines("made by hand")},
      {"two-byte codes after an empty comment", two_byte(""), lines("")},
      {"two-byte codes after a comment longer than a block", two_byte(long_comment),
       lines(long_comment)},
      {"one-byte codes after a comment longer than a block", one_byte(long_comment),
       lines(long_comment)},
      {"two-byte codes starting with a section",
       Bytes().Little(0, 2).String("SECTION").Little(1071, 2).Little(7, 4).bytes_,
       {"  0", "SECTION", "1071", "     7"}},
      // Neither start: two zero bytes still mean two-byte code 0.
      {"two-byte codes starting elsewhere", Bytes().Little(0, 2).String("EOF").bytes_,
       {"  0", "EOF"}},
      {"one-byte codes starting elsewhere", Bytes().Little(0, 1).String("EOF").bytes_,
       {"  0", "EOF"}},
  };
  // Pieces of 7 split codes and strings across reads.
  ExpectLines(cases, {7, size_t{1} << 20});
}

TEST(BinaryDxfReader, ALongStringIsHandedOutWholeAndItsBufferGivenBackAfterwards) {
  // A CR LF placed at the block boundary must still show as two spaces, as it does anywhere inside
  // a string.
  std::string layer(3 * BlockBuffer::kBlockSize + 5, 'x');
  layer[BlockBuffer::kBlockSize] = '\r';
  layer[BlockBuffer::kBlockSize + 1] = '\n';
  std::string shown = layer;
  shown[BlockBuffer::kBlockSize] = shown[BlockBuffer::kBlockSize + 1] = ' ';
  // Two long strings back to back, then short groups, to check that reading continues correctly
  // after a release.
  std::string data = Bytes()
      .Little(0, 2).String("SECTION").Little(8, 2).String(layer).Little(8, 2).String(layer)
      .Little(10, 2).Double(1.5).Little(0, 2).String("EOF").bytes_;
  for (size_t piece : {size_t{1000}, size_t{1} << 20}) {
    MemoryInput input(data, piece);
    DxfLineReader reader(input, nullptr);
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) {
      lines.emplace_back(reader.Next());
      // The caller keeps the long line and lets the buffer shrink, as a
      // run does: the next string, already read, must stay whole.
      if (lines.back().size() > BlockBuffer::kBlockSize) reader.ReleaseLongLine();
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"  0", "SECTION", "  8", shown, "  8", shown, " 10",
                                               "1.5", "  0", "EOF"}))
        << "pieces of " << piece;
    // The EOF group was the tenth line, so the reader has reached its end.
    EXPECT_TRUE(reader.AtEnd());
  }
}

// The text std::to_chars gives `value`: the shortest that reads back, the
// form an ASCII drawing of the same double would hold. WriteDoubleText is
// tested on its own against it (shortest_decimal_test.cpp); these values
// show that the reader's lines of doubles are its texts.
std::string ToChars(double value) {
  // NaN is compared as "nan", whatever sign bit it carries.
  if (std::isnan(value)) return "nan";
  // 32 characters hold the longest shortest text of a double; for example,
  // "-2.2250738585072014e-308" takes 24.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(BinaryDxfReader, WritesEveryDoubleAsToCharsDoes) {
  // The values include zero of both signs, numbers whose shortest text is fixed or exponent form,
  // a subnormal, the largest double, infinities and NaN.
  const std::vector<double> values = {
      0.0, -0.0, 1, -1, 0.5, 0.1, 0.001, 1e-4, 1.22e-4, 0.0001220703125, 9.5367431640625e-07,
      1e5, 10000, 12000000, 1200000, 3000000, 123456789012345, 999999999999999, 1e15,
      1e15 - 1, 1e15 + 1, 1e16, 9007199254740993.0, 0.30000000000000004, 6.283185307179586,
      2.675, 1e-300, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), 0.000999999999999999, 0.0009999999999999998,
      99999.99999999999, 1e14 - 0.5, 562949953421312.0, 562949953421311.75};
  Bytes drawing;
  drawing.Little(0, 2).String("SECTION");
  for (double value : values) drawing.Little(10, 2).Double(value);
  MemoryInput input(drawing.bytes_, 1 << 20);
  DxfLineReader reader(input, nullptr);
  // The first two lines are code 0 and SECTION; after them, each value comes as a code line and
  // then its text.
  reader.Next();
  reader.Next();
  size_t wrong = 0;
  for (double value : values) {
    reader.Next();
    std::string_view text = reader.Next();
    // Every mismatch is counted, but only the first ten are reported, so one broken rule does not
    // flood the log.
    if (text != ToChars(value) && ++wrong <= 10) {
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<uint64_t>(value) << ": " << text
                    << " instead of " << ToChars(value);
    }
  }
  EXPECT_EQ(wrong, 0u);
}

// A point's X, Y code and Y are taken at once only when all three are
// finite doubles; otherwise nothing is read and the lines come as before.
TEST(BinaryDxfReader, TakesAPointsThreeLinesAtOnceOrNotAtAll) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Writes the marker, SECTION and the X code 10 at the given code width, then lets `middle` add
  // X's value and whatever follows it.
  auto drawing = [](int code_bytes, auto&& middle) {
    Bytes b;
    b.Little(0, code_bytes).String("SECTION").Little(10, code_bytes);
    middle(b);
    return b.bytes_;
  };
  // Uses one-byte code 0, matching the one-byte cases that call it.
  auto then_end = [](Bytes& b) { b.Little(0, 1).String("EOF"); };
  struct PairCase {
    const char* name;
    std::string data;
    bool taken;
    std::vector<std::string> lines;  // after the " 10" line: the pair's, or all
  };
  const PairCase cases[] = {
      {"two finite doubles", drawing(1, [&](Bytes& b) {
         b.Double(1.5).Little(20, 1).Double(-2.25);
         then_end(b);
       }), true, {"  0", "EOF"}},
      {"two-byte codes", drawing(2, [](Bytes& b) {
         b.Double(1.5).Little(21, 2).Double(-2.25).Little(0, 2).String("EOF");
       }), true, {"  0", "EOF"}},
      {"Y not a number", drawing(1, [&](Bytes& b) {
         b.Double(1.5).Little(20, 1).Double(nan);
         then_end(b);
       }), false, {"1.5", " 20", "nan", "  0", "EOF"}},
      {"X infinite", drawing(1, [&](Bytes& b) {
         b.Double(inf).Little(20, 1).Double(2.0);
         then_end(b);
       }), false, {"inf", " 20", "2", "  0", "EOF"}},
      {"a string between", drawing(1, [&](Bytes& b) {
         b.Double(1.5).Little(8, 1).String("L");
         then_end(b);
       }), false, {"1.5", "  8", "L", "  0", "EOF"}},
      {"a long code between", drawing(1, [&](Bytes& b) {
         b.Double(1.5).Little(255, 1).Little(1010, 2).Double(2.0);
         then_end(b);
       }), false, {"1.5", "1010", "2", "  0", "EOF"}},
      {"cut inside Y", drawing(1, [](Bytes& b) {
         b.Double(1.5).Little(20, 1).Raw("\x01\x02\x03");
       }), false, {"1.5"}},
  };
  for (const PairCase& c : cases) {
    MemoryInput input(c.data, size_t{1} << 20);
    DxfLineReader reader(input, nullptr);
    // The three lines before X are read one by one, so NextDoublePair starts at X's value.
    for (const char* line : {"  0", "SECTION", " 10"}) ASSERT_EQ(reader.Next(), line) << c.name;
    double x = 0, y = 0;
    std::string_view code_line;
    // On success x, y and the Y code line are filled. On failure nothing is consumed, and the next
    // line is still X's text, as c.lines shows.
    ASSERT_EQ(reader.NextDoublePair(x, y, code_line), c.taken) << c.name;
    if (c.taken) {
      EXPECT_EQ(x, 1.5) << c.name;
      EXPECT_EQ(y, -2.25) << c.name;
      // With two-byte codes, the byte after the marker is the high byte of code 0, which is zero;
      // with one-byte codes it is the 'S' of SECTION. That byte picks the expected Y code line.
      EXPECT_EQ(code_line, c.data[kBinaryDxfMarker.size() + 1] == 0 ? " 21" : " 20") << c.name;
    }
    std::vector<std::string> rest;
    // Exactly the expected number of lines is read, and then the reader must be at its end, so no
    // extra line can go unnoticed.
    for (size_t i = 0; i < c.lines.size(); ++i) rest.emplace_back(reader.Next());
    EXPECT_EQ(rest, c.lines) << c.name;
    EXPECT_TRUE(reader.AtEnd()) << c.name;
  }
}

TEST(BinaryDxfReader, OnlyTheWholeMarkerMakesAFileBinary) {
  // The marker but for its last byte: read as the text file it is, which
  // ends at the 0x1A.
  std::string text = std::string(kBinaryDxfMarker.substr(0, 21)) + "x";
  std::string ends;
  // Read one byte at a time, this text gives its line before the 0x1A, then an empty line, and is
  // ended after both.
  EXPECT_EQ(ReadLines(text, 1, 2, &ends), (std::vector<std::string>{"AutoCAD Binary DXF", ""}));
  EXPECT_EQ(ends, "EE");
  // IsBinaryDxf needs the whole marker. MayBeBinaryDxf accepts a proper prefix of it and rejects
  // text that departs from it, such as the newline-ended line below.
  EXPECT_TRUE(IsBinaryDxf(kBinaryDxfMarker));
  EXPECT_FALSE(IsBinaryDxf(kBinaryDxfMarker.substr(0, 21)));
  EXPECT_TRUE(MayBeBinaryDxf(kBinaryDxfMarker.substr(0, 21)));
  EXPECT_FALSE(MayBeBinaryDxf("AutoCAD Binary DXF\n"));
}

}  // namespace
}  // namespace tubral
