#include "engine/line_reader.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tubral {
namespace {

// Room behind the data for the window that starts just before its end.
constexpr size_t kPadding = 64;

}  // namespace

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
    : file_(file), masks_(masks), progress_(file, reporter) {
  data_ = static_cast<char*>(std::malloc(kUsualCapacity + kPadding));
  if (data_ == nullptr) throw std::bad_alloc();
  capacity_ = kUsualCapacity;
  // The first read reports progress, and a reporter may end the run there
  // by throwing: the destructor does not run for a constructor that threw.
  try {
    Refill(0);
    StartBinaryIfMarked();
  } catch (...) {
    std::free(data_);
    throw;
  }
}

void DxfLineReader::StartBinaryIfMarked() {
  // A first read may be shorter than the marker.
  auto start = [&] { return std::string_view(data_, end_); };
  while (end_ < kBinaryDxfMarker.size() && !eof_ && MayBeBinaryDxf(start())) Refill(0);
  if (!IsBinaryDxf(start())) return;
  binary_ = std::make_unique<BinaryDxfReader>(
      file_, start().substr(kBinaryDxfMarker.size()), progress_, eof_);
  // No data of its own from now on: every Next and AtEnd finds the data
  // used up and goes on to the binary reader.
  pos_ = end_ = 0;
  mask_ = 0;
  window_end_ = 0;
}

DxfLineReader::~DxfLineReader() { std::free(data_); }

void DxfLineReader::Grow() {
  // An eighth more at a time keeps a long line's buffer close to the line's
  // length; realloc moves large blocks by remapping, without copying.
  size_t capacity = capacity_ + (capacity_ / 8 > kBlockSize ? capacity_ / 8 : kBlockSize);
  auto* data = static_cast<char*>(std::realloc(data_, capacity + kPadding));
  if (data == nullptr) throw std::bad_alloc();
  data_ = data;
  capacity_ = capacity;
}

void DxfLineReader::Shrink() {
  // Reads bring in at most one block, so the unread rest fits.
  size_t unread = end_ - pos_;
  std::memmove(data_, data_ + pos_, unread + kPadding);
  pos_ = 0;
  end_ = unread;
  mask_ = 0;
  window_end_ = 0;
  after_cr_ = false;
  if (auto* data = static_cast<char*>(std::realloc(data_, kUsualCapacity + kPadding))) {
    data_ = data;
    capacity_ = kUsualCapacity;
  }
}

void DxfLineReader::Refill(size_t keep) {
  size_t kept = end_ - keep;
  if (keep > 0) std::memmove(data_, data_ + keep, kept);
  if (capacity_ - kept < kBlockSize / 2) Grow();
  pos_ -= keep;
  end_ = kept;
  // The mask is found again from the first unread byte on.
  mask_ = 0;
  window_end_ = pos_;
  after_cr_ = false;
  size_t room = capacity_ - end_;
  size_t n = file_.Read(data_ + end_, room < kBlockSize ? room : kBlockSize);
  if (n == 0) eof_ = true;
  end_ += n;
  progress_.Count(n, eof_);
  std::memset(data_ + end_, 0, kPadding);
}

std::string_view DxfLineReader::TakeLineAtBufferEnd() {
  size_t start = pos_;
  size_t line_end = static_cast<size_t>(FindLineEnd(data_ + start, data_ + end_, masks_) - data_);
  // The line goes on past the buffer: read on until it ends or the file does.
  while (line_end == end_ && !eof_) {
    size_t scanned = end_ - start;
    Refill(start);
    start = 0;
    line_end = static_cast<size_t>(FindLineEnd(data_ + scanned, data_ + end_, masks_) - data_);
  }
  pos_ = line_end;
  if (pos_ < end_ && data_[pos_] != kEndOfFile) {
    char terminator = data_[pos_++];
    if (terminator == '\r') {
      if (pos_ == end_ && !eof_) {
        Refill(start);
        line_end -= start;
        start = 0;
      }
      if (pos_ < end_ && data_[pos_] == '\n') ++pos_;
    }
  }
  // Keep AtEnd exact without reading: find out now whether the file goes on.
  if (pos_ == end_ && !eof_) {
    Refill(start);
    line_end -= start;
    start = 0;
  }
  // The windows start again behind this line.
  mask_ = 0;
  window_end_ = pos_;
  after_cr_ = false;
  return {data_ + start, line_end - start};
}

}  // namespace tubral
