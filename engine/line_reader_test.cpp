#include "engine/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tubral {
namespace {

// A drawing held in memory, handed out in pieces of at most `piece` bytes,
// so that line ends fall on every possible block boundary.
class MemoryInput : public InputFile {
 public:
  MemoryInput(std::string data, size_t piece) : data_(std::move(data)), piece_(piece) {}
  size_t Read(char* buffer, size_t size) override {
    size_t n = std::min({size, piece_, data_.size() - pos_});
    data_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }
  uint64_t Size() const override { return data_.size(); }

 private:
  std::string data_;
  size_t piece_;
  size_t pos_ = 0;
};

// Reads `n` lines, noting after each whether the input has ended.
std::vector<std::string> ReadLines(const std::string& data, size_t piece, int n,
                                   std::string* ends = nullptr) {
  MemoryInput input(data, piece);
  DxfLineReader reader(input, nullptr);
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
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      std::string ends;
      EXPECT_EQ(ReadLines(c.data, piece, static_cast<int>(c.lines.size()), &ends), c.lines);
      EXPECT_EQ(ends, c.ends);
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
  MemoryInput input(first + "\r\nz", DxfLineReader::kBlockSize);
  DxfLineReader reader(input, nullptr);
  std::string_view line = reader.Next();
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(line, first);
  EXPECT_EQ(reader.Next(), "z");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(FindLineEnd, FindsTheFirstEndInAnyPosition) {
  for (size_t at = 0; at < 40; ++at) {
    for (char end : {'\r', '\n', '\x1A'}) {
      std::string text(48, 'q');  // enough room for wide loads past the end
      text[at] = end;
      const char* begin = text.data();
      EXPECT_EQ(FindLineEnd(begin, begin + 40) - begin, static_cast<ptrdiff_t>(at));
      // An end that lies beyond the range is not reported.
      EXPECT_EQ(FindLineEnd(begin, begin + at) - begin, static_cast<ptrdiff_t>(at));
    }
  }
}

}  // namespace
}  // namespace tubral
