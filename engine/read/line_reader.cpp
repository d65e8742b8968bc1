#include "engine/read/line_reader.h"

#include <bit>

#include "engine/errors.h"

namespace tubral {

const char* FindLineEnd(const char* begin, const char* end, LineEndMaskFunction masks) {
  // The first bit is the first end: a line feed the masks leave out follows
  // a CR, which comes first.
  bool after_cr = false;
  for (const char* p = begin; p < end; p += 64) {
    if (uint64_t mask = masks(p, &after_cr)) {
      const char* found = p + std::countr_zero(mask);
      return found < end ? found : end;
    }
  }
  return end;
}

DxfLineReader::DxfLineReader(InputFile& file, RunReporter* reporter, LineEndMaskFunction masks)
    : file_(file), masks_(masks), bytes_(file, ReadProgress(file, reporter)) {
  // The first read reports progress, and a reporter may end the run there
  // by throwing; the buffer, a member, then frees itself.
  Refill(0);
  StartBinaryIfMarked();
}

DxfLineReader::~DxfLineReader() = default;

void DxfLineReader::StartBinaryIfMarked() {
  // A first read may be shorter than the marker.
  auto start = [&] { return std::string_view(bytes_.data(), bytes_.end()); };
  while (bytes_.end() < kBinaryDxfMarker.size() && !bytes_.eof() && MayBeBinaryDxf(start())) {
    Refill(0);
  }
  if (!IsBinaryDxf(start())) return;
  binary_ = std::make_unique<BinaryDxfReader>(file_, start().substr(kBinaryDxfMarker.size()),
                                              bytes_.progress(), bytes_.eof());
  // No data of its own from now on: every Next and AtEnd finds the data
  // used up and goes on to the binary reader.
  bytes_.Shrink(bytes_.end());
  pos_ = 0;
  mask_ = 0;
  window_end_ = 0;
}

void DxfLineReader::Shrink() {
  bytes_.Shrink(pos_);
  pos_ = 0;
  mask_ = 0;
  window_end_ = 0;
  after_cr_ = false;
}

void DxfLineReader::Refill(size_t keep) {
  bytes_.Refill(keep);
  pos_ -= keep;
  // The mask is found again from the first unread byte on.
  mask_ = 0;
  window_end_ = pos_;
  after_cr_ = false;
}

std::string_view DxfLineReader::TakeLineAtBufferEnd() {
  // The offset of the first line end from `from` on, or the data's end.
  auto find_line_end = [this](size_t from) {
    const char* data = bytes_.data();
    return static_cast<size_t>(FindLineEnd(data + from, data + bytes_.end(), masks_) - data);
  };
  size_t start = pos_;
  size_t line_end = find_line_end(start);
  // The line goes on past the buffer: read on until it ends, the file does,
  // or it is too long to be a drawing's line.
  while (line_end == bytes_.end() && !bytes_.eof()) {
    size_t scanned = bytes_.end() - start;
    if (scanned > kLongestLine) throw LongLineError();
    Refill(start);
    start = 0;
    line_end = find_line_end(scanned);
  }
  if (line_end - start > kLongestLine) throw LongLineError();
  pos_ = line_end;
  if (pos_ < bytes_.end() && bytes_.data()[pos_] != kEndOfFile) {
    char terminator = bytes_.data()[pos_++];
    if (terminator == '\r') {
      if (pos_ == bytes_.end() && !bytes_.eof()) {
        Refill(start);
        line_end -= start;
        start = 0;
      }
      if (pos_ < bytes_.end() && bytes_.data()[pos_] == '\n') ++pos_;
    }
  }
  // Keep AtEnd exact without reading: find out now whether the file goes on.
  if (pos_ == bytes_.end() && !bytes_.eof()) {
    Refill(start);
    line_end -= start;
    start = 0;
  }
  // The windows start again behind this line.
  mask_ = 0;
  window_end_ = pos_;
  after_cr_ = false;
  return {bytes_.data() + start, line_end - start};
}

}  // namespace tubral
