// Lines at and beyond the longest a run reads, in ASCII and binary drawings.
// The drawings are made while they are read, so that no test holds a long
// line more often than the reader does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/read/binary_dxf.h"
#include "engine/read/binary_dxf_writer.h"
#include "engine/errors.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

// A piece of a drawing: `text`, `times` times over.
struct Piece {
  std::string text;
  uint64_t times = 1;
};

// The pieces one after the other; a piece of one byte is made with memset.
class MadeInput : public InputFile {
 public:
  explicit MadeInput(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}
  size_t Read(char* buffer, size_t size) override {
    size_t n = 0;
    while (n < size && piece_ < pieces_.size()) {
      const std::string& text = pieces_[piece_].text;
      const uint64_t total = text.size() * pieces_[piece_].times;
      const size_t take = static_cast<size_t>(std::min<uint64_t>(size - n, total - at_));
      if (text.size() == 1) {
        std::memset(buffer + n, text[0], take);
      } else {
        for (size_t i = 0; i < take; ++i) buffer[n + i] = text[(at_ + i) % text.size()];
      }
      n += take;
      at_ += take;
      if (at_ == total) {
        ++piece_;
        at_ = 0;
      }
    }
    return n;
  }
  uint64_t Size() const override { return 0; }

 private:
  std::vector<Piece> pieces_;
  size_t piece_ = 0;
  uint64_t at_ = 0;  // bytes of the piece handed out
};

class MadeFiles : public MemoryFiles {
 public:
  explicit MadeFiles(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}
  std::unique_ptr<InputFile> OpenInput(const std::string&) override {
    return std::make_unique<MadeInput>(pieces_);
  }

 private:
  std::vector<Piece> pieces_;
};

const std::vector<std::string> kCircle = {"  0", "CIRCLE", "  8", "0", " 10", "1.5",
                                          " 20", "2.5", " 30", "3.5"};
const std::string kCircleRecord = Record("Kreiszentrum", "0", "1.500", "2.500", "3.500");

// A drawing of the groups `before`, then group `code` (below 10) with
// `size` bytes 'x' as its value, then `after`; `ends` false cuts it inside
// that value. ASCII with CR LF, or binary with two-byte codes.
std::vector<Piece> Drawing(bool binary, const std::vector<std::string>& before, char code,
                           uint64_t size, const std::vector<std::string>& after,
                           bool ends = true) {
  std::vector<Piece> pieces;
  if (!binary) {
    pieces.push_back({CrLf(before) + "  " + std::string(1, '0' + code) + "\r\n"});
    pieces.push_back({"x", size});
    if (ends) pieces.push_back({"\r\n" + CrLf(after)});
    return pieces;
  }
  pieces.push_back(
      {AsciiDxfToBinary(CrLf(before), BinaryCodes::kTwoBytes) + std::string{code, '\0'}});
  pieces.push_back({"x", size});
  if (ends) {
    pieces.push_back(
        {std::string(1, '\0') +
         AsciiDxfToBinary(CrLf(after), BinaryCodes::kTwoBytes).substr(kBinaryDxfMarker.size())});
  }
  return pieces;
}

RunOutcome RunOnMade(std::vector<Piece> pieces) {
  MadeFiles files(std::move(pieces));
  ExtractionState state;
  state.InFileName = "in.dxf";
  state.OutFileName = "out.txt";
  RunOutcome run = RunWith(state, RunSettings{}, files);
  run.output = files.written;
  return run;
}

TEST(LongLines, ALineUpToTheLimitIsReadAndALongerOneEndsTheRunAtItsLine) {
  const std::vector<std::string> head = {"  0", "SECTION", "  2", "ENTITIES"};
  std::vector<std::string> circle_first = head;
  circle_first.insert(circle_first.end(), kCircle.begin(), kCircle.end());
  // An entity passed over, the value of its group 1 on line 8.
  std::vector<std::string> unknown = head;
  unknown.insert(unknown.end(), {"  0", "FOO"});
  std::vector<std::string> circle_after = kCircle;
  circle_after.insert(circle_after.end(), {"  0", "ENDSEC", "  0", "EOF"});
  // A text after the circle, its layer on line 18.
  std::vector<std::string> text = circle_first;
  text.insert(text.end(), {"  0", "TEXT"});
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    RunOutcome at_limit = RunOnMade(Drawing(binary, unknown, 1, kLongestLine, circle_after));
    EXPECT_EQ(at_limit.error, "");
    EXPECT_EQ(at_limit.output, kCircleRecord);

    RunOutcome passed_over =
        RunOnMade(Drawing(binary, unknown, 1, kLongestLine + 1, circle_after));
    EXPECT_EQ(passed_over.error, "line longer than 64 MiB.");
    EXPECT_EQ(passed_over.error_file, ErrorFile::kInput);
    EXPECT_EQ(passed_over.error_line, 8u);
    EXPECT_EQ(passed_over.output, "");

    RunOutcome read = RunOnMade(Drawing(binary, text, 8, kLongestLine + 1, circle_after));
    EXPECT_EQ(read.error, "line longer than 64 MiB.");
    EXPECT_EQ(read.error_line, 18u);
    EXPECT_EQ(read.output, kCircleRecord);
  }
  // A file that ends inside such a line: the same error, not the line.
  RunOutcome cut = RunOnMade(Drawing(false, text, 8, kLongestLine + 1, {}, false));
  EXPECT_EQ(cut.error, "line longer than 64 MiB.");
  EXPECT_EQ(cut.error_line, 18u);
  EXPECT_EQ(cut.output, kCircleRecord);
}

}  // namespace
}  // namespace tubral::testing
