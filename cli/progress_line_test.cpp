#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tubral::cli {
namespace {

TEST(ProgressLineTest, TextShowsCountsBytesAndNamesWithinTheWidth) {
  struct TextCase {
    BatchProgress progress;
    size_t columns;
    std::string text;
  };
  const TextCase cases[] = {
      {{0, 200, 0, 456700000, {}}, 80, "0/200 drawings, 0.0/456.7 MB"},
      {{3, 200, 12345678, 456700000, {"a.dxf", "plans/b.dxf"}},
       80,
       "3/200 drawings, 12.3/456.7 MB: a.dxf plans/b.dxf"},
      // One column stays free; the cut counts characters, not bytes.
      {{1, 2, 0, 1000000, {"Stra\xC3\x9F" "e.dxf"}}, 36, "1/2 drawings, 0.0/1.0 MB: Stra\xC3\x9F" "e..."},
      {{1, 2, 0, 1000000, {}}, 3, ".."},
      // A name cannot move the cursor, colour the line or leave a stale one.
      {{0, 1, 0, 0, {"\x1B[31mred\n.dxf", "\xFF\xC2\x9B.dxf"}},
       80,
       "0/1 drawings, 0.0/0.0 MB: \\033[31mred\\012.dxf \\377\\302\\233.dxf"},
      // Wide characters take two columns, a combining mark none.
      {{1, 2, 0, 1000000, {"\xE5\x9B\xB3\xE9\x9D\xA2\xE5\x9B\xB3.dxf"}},
       33,
       "1/2 drawings, 0.0/1.0 MB: \xE5\x9B\xB3..."},
      {{1, 2, 0, 1000000, {"Cafe\xCC\x81.dxf"}}, 36, "1/2 drawings, 0.0/1.0 MB: Cafe\xCC\x81.dxf"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ProgressText(c.progress, c.columns), c.text);
  }
}

// What ProgressLine writes to a stream, step by step.
class DrawnBytes {
 public:
  DrawnBytes() : file_(std::tmpfile()) {}
  ~DrawnBytes() { std::fclose(file_); }
  std::FILE* file() { return file_; }
  // The bytes written since the last call.
  std::string Next() {
    std::fflush(file_);
    long end = std::ftell(file_);
    std::string bytes(static_cast<size_t>(end - read_), '\0');
    std::fseek(file_, read_, SEEK_SET);
    size_t n = std::fread(bytes.data(), 1, bytes.size(), file_);
    bytes.resize(n);
    read_ = end;
    std::fseek(file_, end, SEEK_SET);
    return bytes;
  }

 private:
  std::FILE* file_;
  long read_ = 0;
};

TEST(ProgressLineTest, RedrawsAtMostTenTimesASecondAndClearsItsLine) {
  using namespace std::chrono_literals;
  DrawnBytes terminal;
  ProgressLine line(terminal.file());
  const auto t0 = ProgressLine::Clock::time_point{} + 1h;
  EXPECT_TRUE(line.Update("abcd", t0));
  EXPECT_EQ(terminal.Next(), "\rabcd");
  EXPECT_FALSE(line.Update("abce", t0 + 99ms));
  EXPECT_EQ(terminal.Next(), "");
  // A shorter line blanks out the rest of the longer one.
  EXPECT_TRUE(line.Update("ab", t0 + 100ms));
  EXPECT_EQ(terminal.Next(), "\rab  \rab");
  line.Clear();
  EXPECT_EQ(terminal.Next(), "\r  \r");
  // Clearing does not open the way to more than ten drawings a second.
  EXPECT_FALSE(line.Update("ab", t0 + 150ms));
  EXPECT_TRUE(line.Update("ab", t0 + 200ms));
  EXPECT_EQ(terminal.Next(), "\rab");

  // The wipe counts columns: two for each wide character.
  EXPECT_TRUE(line.Update("\xE5\x9B\xB3\xE9\x9D\xA2", t0 + 300ms));
  EXPECT_EQ(terminal.Next(), "\r\xE5\x9B\xB3\xE9\x9D\xA2");
  EXPECT_TRUE(line.Update("a", t0 + 400ms));
  EXPECT_EQ(terminal.Next(), "\ra   \ra");

  ProgressLine nowhere(nullptr);
  EXPECT_FALSE(nowhere.Update("ab", t0));
}

}  // namespace
}  // namespace tubral::cli
