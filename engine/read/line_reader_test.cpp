#include "engine/read/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/testing/memory_files.h"

namespace tubral {
namespace {

using testing::MemoryFiles;
using testing::MemoryInput;

// Reads `n` lines, noting after each whether the input has ended. The
// drawing is handed out in pieces of at most `piece` bytes, so that line
// ends fall on every possible block boundary.
std::vector<std::string> ReadLines(const std::string& data, size_t piece, int n,
                                   std::string* ends = nullptr,
                                   LineEndMaskFunction masks = BestLineEndMasks()) {
  MemoryFiles files(data);
  files.piece = piece;
  MemoryInput input(files);
  DxfLineReader reader(input, nullptr, masks);
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) {
    lines.emplace_back(reader.Next());
    if (ends != nullptr) *ends += reader.AtEnd() ? 'E' : '.';
  }
  return lines;
}

struct LineCase {
  const char* name;
  std::string data;
  std::vector<std::string> lines;  // the lines read, then empty lines at the end
  std::string ends;                // AtEnd after each read: 'E' ended, '.' not
};

TEST(DxfLineReader, SplitsLinesAtEveryKindOfEnd) {
  const LineCase cases[] = {
      {"crlf", "  0\r\nLINE\r\n", {"  0", "LINE", ""}, ".EE"},
      {"cr alone", "  0\rLINE\r", {"  0", "LINE", ""}, ".EE"},
      {"lf alone", "  0\nLINE\n", {"  0", "LINE", ""}, ".EE"},
      {"lf cr is two ends", "a\n\rb", {"a", "", "b", ""}, "..EE"},
      {"cr cr lf", "a\r\r\nb", {"a", "", "b"}, "..E"},
      {"no end at the end", "a\r\nb", {"a", "b", ""}, ".EE"},
      {"empty line at the end counts", "a\r\n\r\n", {"a", "", ""}, ".EE"},
      {"empty file", "", {"", ""}, "EE"},
      {"0x1A ends the input", std::string("a\r\nb\x1A" "c\r\nd", 10), {"a", "b", "", ""}, ".EEE"},
      {"0x1A alone", std::string("\x1A\x1A", 2), {"", ""}, "EE"},
      {"0x1A right after cr", std::string("a\r\x1A\nb", 5), {"a", ""}, "EE"},
      {"tabs and blanks kept", " \ta b \r\n", {" \ta b ", ""}, "EE"},
      {"high bytes kept", "\xE4\xFC\x80\r\n", {"\xE4\xFC\x80", ""}, "EE"},
  };
  for (const auto& c : cases) {
    for (const LineEndMasks& masks : AvailableLineEndMasks()) {
      for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{1} << 20}) {
        SCOPED_TRACE(std::string(c.name) + ", " + masks.name + ", pieces of " +
                     std::to_string(piece));
        std::string ends;
        EXPECT_EQ(ReadLines(c.data, piece, static_cast<int>(c.lines.size()), &ends, masks.function),
                  c.lines);
        EXPECT_EQ(ends, c.ends);
      }
    }
  }
}

TEST(DxfLineReader, ReadsLinesLongerThanItsBlocksWhole) {
  std::string long_line(3 * DxfLineReader::kBlockSize + 17, 'x');
  std::string data = "a\r\n" + long_line + "\r\nb\r\n" + long_line;
  auto lines = ReadLines(data, DxfLineReader::kBlockSize, 5);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", long_line, "b", long_line, ""}));
}

TEST(DxfLineReader, LineStaysValidWhenTheEndIsCheckedAtABlockBoundary) {
  // The CR LF of the first line ends exactly where a block ends, so the
  // reader must look ahead into the next block before returning.
  std::string first(DxfLineReader::kBlockSize - 2, 'y');
  MemoryFiles files(first + "\r\nz");
  files.piece = DxfLineReader::kBlockSize;
  MemoryInput input(files);
  DxfLineReader reader(input, nullptr);
  std::string_view line = reader.Next();
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(line, first);
  EXPECT_EQ(reader.Next(), "z");
  EXPECT_TRUE(reader.AtEnd());
}

// The rules, byte by byte: the lines of `data` and whether the input has
// ended after each.
std::vector<std::string> ReferenceLines(const std::string& data, std::string& ends) {
  std::vector<std::string> lines;
  size_t pos = 0;
  size_t stop = std::min(data.find('\x1A'), data.size());
  while (pos < stop) {
    size_t end = std::min(data.find_first_of("\r\n\x1A", pos), data.size());
    lines.push_back(data.substr(pos, end - pos));
    pos = end;
    if (pos < stop) pos += data.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    ends += pos >= stop ? 'E' : '.';
  }
  return lines;
}

// Line ends dense and sparse, across windows, blocks and reads of any
// size, a few long lines, now and then a 0x1A.
std::string RandomLines(std::mt19937_64& random) {
  std::string data;
  size_t size = random() % 3 == 0 ? 3 * DxfLineReader::kBlockSize : 5000;
  int density = 2 + static_cast<int>(random() % 60);
  while (data.size() < size) {
    uint64_t pick = random() % static_cast<uint64_t>(density * 3);
    if (pick == 0) data += '\r';
    else if (pick == 1) data += '\n';
    else if (pick == 2) data += "\r\n";
    else if (pick == 3 && random() % 50 == 0) data += '\x1A';
    else if (pick == 4 && random() % 200 == 0) data.append(DxfLineReader::kBlockSize + 7, 'w');
    else data += static_cast<char>('a' + pick % 26);
  }
  return data;
}

TEST(DxfLineReader, EveryWayOfFindingEndsGivesTheLinesOfTheRules) {
  std::mt19937_64 random(20261217);
  for (int round = 0; round < 40; ++round) {
    std::string data = RandomLines(random);
    std::string expected_ends;
    std::vector<std::string> expected = ReferenceLines(data, expected_ends);
    // Reads past the end, even where the end is a 0x1A with data behind
    // it, stay empty.
    expected.insert(expected.end(), 3, "");
    expected_ends += "EEE";
    size_t piece = 1 + random() % (round % 2 == 0 ? 100 : DxfLineReader::kBlockSize);
    for (const LineEndMasks& masks : AvailableLineEndMasks()) {
      SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + masks.name);
      std::string ends;
      EXPECT_EQ(ReadLines(data, piece, static_cast<int>(expected.size()), &ends, masks.function),
                expected);
      EXPECT_EQ(ends, expected_ends);
    }
  }
}

TEST(LineEndMasks, EveryImplementationAgreesWithThePortableOne) {
  std::mt19937_64 random(7);
  const char bytes[] = {'\r', '\n', '\x1A', 'x', '\0', '\x8D'};
  for (int round = 0; round < 20000; ++round) {
    char window[64];
    for (char& c : window) c = bytes[random() % (round % 3 == 0 ? 3 : 6)];
    bool carry = random() % 2 == 0;
    bool expected_carry = carry;
    uint64_t expected = LineEndMaskPortable(window, &expected_carry);
    for (const LineEndMasks& masks : AvailableLineEndMasks()) {
      bool after_cr = carry;
      ASSERT_EQ(masks.function(window, &after_cr), expected) << masks.name << " round " << round;
      ASSERT_EQ(after_cr, expected_carry) << masks.name;
    }
  }
}

TEST(FindLineEnd, FindsTheFirstEndInAnyPosition) {
  for (const LineEndMasks& masks : AvailableLineEndMasks()) {
    for (size_t at = 0; at < 140; ++at) {
      for (char end : {'\r', '\n', '\x1A'}) {
        std::string text(140 + 64, 'q');  // room for wide loads past the end
        text[at] = end;
        const char* begin = text.data();
        EXPECT_EQ(FindLineEnd(begin, begin + 140, masks.function) - begin,
                  static_cast<ptrdiff_t>(at))
            << masks.name;
        // An end that lies beyond the range is not reported.
        EXPECT_EQ(FindLineEnd(begin, begin + at, masks.function) - begin,
                  static_cast<ptrdiff_t>(at))
            << masks.name;
      }
    }
  }
}

TEST(DxfLineReader, GoesOnAfterALongLineIsReleased) {
  std::string long_line(5 * DxfLineReader::kBlockSize, 'x');
  std::string data = long_line + "\r\na\r\nb" + long_line + "\rc";
  MemoryFiles files(data);
  files.piece = DxfLineReader::kBlockSize;
  MemoryInput input(files);
  DxfLineReader reader(input, nullptr);
  std::vector<std::string> lines;
  for (int i = 0; i < 5; ++i) {
    lines.emplace_back(reader.Next());
    reader.ReleaseLongLine();
  }
  EXPECT_EQ(lines, (std::vector<std::string>{long_line, "a", "b" + long_line, "c", ""}));
  EXPECT_TRUE(reader.AtEnd());
}

// NextUntil hands the search every line that Next would give, with its
// number, and stops at the line the search wants or where the input ends.
TEST(DxfLineReader, NextUntilReadsTheLinesOfNext) {
  {
    // A 0x1A right behind a line end, far from the end of the data: the
    // search ends on the line before it.
    std::string data;
    for (int i = 0; i < 200; ++i) data += "xy\r\n";
    data += "cd\r\n\x1A";
    for (int i = 0; i < 200; ++i) data += "zz\r\n";
    MemoryFiles files(data);
    MemoryInput input(files);
    DxfLineReader reader(input, nullptr);
    uint64_t number = 0;
    EXPECT_EQ(reader.NextUntil(number, [](std::string_view, uint64_t) { return false; }), "cd");
    EXPECT_EQ(number, 201u);
    EXPECT_TRUE(reader.AtEnd());
  }
  std::mt19937_64 random(1712);
  for (int round = 0; round < 40; ++round) {
    const std::string data = RandomLines(random);
    const size_t piece = 1 + random() % (round % 2 == 0 ? 100 : DxfLineReader::kBlockSize);
    auto wanted = [](std::string_view line) { return line.size() % 7 == 3; };
    // What Next gives, and where the searches stop in it.
    MemoryFiles files(data);
    files.piece = piece;
    MemoryInput input(files);
    DxfLineReader reader(input, nullptr);
    std::vector<std::string> seen_by_next, stops_by_next;
    uint64_t number = 0;
    for (int search = 0; search < 100000; ++search) {
      std::string line;
      bool ended;
      do {
        line = reader.Next();
        seen_by_next.push_back(std::to_string(++number) + " " + line);
        ended = reader.AtEnd();
      } while (!wanted(line) && !ended);
      stops_by_next.push_back(std::to_string(number) + " " + line);
      if (ended) break;
    }
    MemoryFiles files_again(data);
    files_again.piece = piece;
    MemoryInput input_again(files_again);
    DxfLineReader searcher(input_again, nullptr);
    std::vector<std::string> seen, stops;
    number = 0;
    for (size_t search = 0; search < stops_by_next.size(); ++search) {
      std::string_view line = searcher.NextUntil(number, [&](std::string_view text, uint64_t n) {
        seen.push_back(std::to_string(n) + " " + std::string(text));
        return wanted(text);
      });
      stops.push_back(std::to_string(number) + " " + std::string(line));
    }
    ASSERT_EQ(seen, seen_by_next) << "round " << round;
    ASSERT_EQ(stops, stops_by_next) << "round " << round;
    EXPECT_TRUE(searcher.AtEnd());
  }
}

}  // namespace
}  // namespace tubral
