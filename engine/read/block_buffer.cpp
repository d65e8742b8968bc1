/*
 * Keeps one allocation of capacity_ plus kPadding bytes for the whole read. Refill and Shrink
 * first slide the bytes still needed to offset 0. Refill then grows the buffer when less than half
 * a block is free, and reads at most one block. Shrink reallocates back to kUsualCapacity when the
 * kept bytes allow it. Every step that moves end_ zeroes the kPadding bytes behind it again.
 */
#include "engine/read/block_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tubral {

BlockBuffer::BlockBuffer(InputFile& file, const ReadProgress& progress)
    : file_(file), progress_(progress) {
  data_ = static_cast<char*>(std::malloc(kUsualCapacity + kPadding));
  if (data_ == nullptr) throw std::bad_alloc();
  capacity_ = kUsualCapacity;
  // The buffer starts empty, so its padding begins at offset 0.
  std::memset(data_, 0, kPadding);
}

BlockBuffer::~BlockBuffer() { std::free(data_); }

void BlockBuffer::Preload(std::string_view bytes, bool at_eof) {
  std::memcpy(data_, bytes.data(), bytes.size());
  end_ = bytes.size();
  eof_ = at_eof;
  std::memset(data_ + end_, 0, kPadding);
}

void BlockBuffer::MoveToFront(size_t keep) {
  if (keep > 0) std::memmove(data_, data_ + keep, end_ - keep);
  end_ -= keep;
}

void BlockBuffer::Grow() {
  // An eighth more at a time keeps a long line's buffer close to the line's
  // length; realloc moves large blocks by remapping, without copying.
  size_t capacity = capacity_ + (capacity_ / 8 > kBlockSize ? capacity_ / 8 : kBlockSize);
  auto* data = static_cast<char*>(std::realloc(data_, capacity + kPadding));
  if (data == nullptr) throw std::bad_alloc();
  data_ = data;
  capacity_ = capacity;
}

void BlockBuffer::Refill(size_t keep) {
  MoveToFront(keep);
  // Example: a 512 KiB buffer with 400 KiB kept has 112 KiB free, which is under 128 KiB, so Grow
  // adds 256 KiB first.
  if (capacity_ - end_ < kBlockSize / 2) Grow();
  size_t room = capacity_ - end_;
  size_t n = file_.Read(data_ + end_, room < kBlockSize ? room : kBlockSize);
  if (n == 0) eof_ = true;
  end_ += n;
  progress_.Count(n, eof_);
  std::memset(data_ + end_, 0, kPadding);
}

void BlockBuffer::Shrink(size_t keep) {
  MoveToFront(keep);
  std::memset(data_ + end_, 0, kPadding);
  // The buffer stays large while the kept bytes would leave less than a block of room in the usual
  // size; a failed realloc leaves the larger block as it was.
  if (capacity_ <= kUsualCapacity || end_ > kUsualCapacity - kBlockSize) return;
  if (auto* data = static_cast<char*>(std::realloc(data_, kUsualCapacity + kPadding))) {
    data_ = data;
    capacity_ = kUsualCapacity;
  }
}

}  // namespace tubral
