/*
 * Buffers DXF text in one 1 MiB vector and writes it to the FILE only when the vector fills or
 * Finish is called. Pair, Integer and Decimal all end in Code and Line, and Line ends in Append,
 * so every byte passes through the buffer. A failed fwrite or fflush only sets failed_, which
 * Finish then reports.
 */
#include "bench/dxf_emitter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tubral::bench {
namespace {

constexpr size_t kBufferSize = 1 << 20;

}  // namespace

DxfEmitter::DxfEmitter(std::FILE* out, CodeStyle style)
    : out_(out), style_(style), buffer_(kBufferSize) {}

// Copies in pieces and flushes whenever the buffer is full, so a text longer than the buffer still
// goes through.
void DxfEmitter::Append(const char* data, size_t size) {
  while (size > 0) {
    if (used_ == buffer_.size()) Flush();
    size_t n = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, data, n);
    used_ += n;
    data += n;
    size -= n;
  }
}

void DxfEmitter::Flush() {
  // flushed_ counts the bytes even when the write failed, so bytes_written stays the size of the
  // text that was emitted.
  if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, out_) != used_) failed_ = true;
  flushed_ += used_;
  used_ = 0;
}

bool DxfEmitter::Finish() {
  Flush();
  if (std::fflush(out_) != 0) failed_ = true;
  return !failed_;
}

void DxfEmitter::Line(std::string_view text) {
  Append(text.data(), text.size());
  Append("\r\n", 2);
}

void DxfEmitter::Bytes(std::string_view bytes) { Append(bytes.data(), bytes.size()); }

void DxfEmitter::Code(int code) {
  char text[16];
  char* end = std::to_chars(text, text + sizeof text, code).ptr;
  size_t n = static_cast<size_t>(end - text);
  // Padded codes are right-aligned in three, so 8 becomes "  8". Unpadded ones are written bare
  // and the blanks left out are counted, so 8 adds 2 to padding_left_out_; codes of three or more
  // digits are the same in both styles.
  if (style_ == CodeStyle::kPadded && n < 3) {
    char padded[3] = {' ', ' ', ' '};
    std::memcpy(padded + 3 - n, text, n);
    Line(std::string_view(padded, 3));
  } else {
    if (n < 3) padding_left_out_ += 3 - n;
    Line(std::string_view(text, n));
  }
}

void DxfEmitter::Pair(int code, std::string_view value) {
  Code(code);
  Line(value);
}

void DxfEmitter::Integer(int code, int64_t value) {
  char text[24];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  Pair(code, std::string_view(text, static_cast<size_t>(end - text)));
}

void DxfEmitter::Decimal(int code, int64_t units, int decimals, bool trim) {
  char text[40];
  char* p = text;
  // Negating in unsigned arithmetic keeps the most negative int64_t in range.
  uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  if (units < 0) *p++ = '-';
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  p = std::to_chars(p, text + sizeof text, magnitude / scale).ptr;
  // With no decimals, trim still adds ".0": (5, 0, true) gives "5.0".
  if (decimals > 0) {
    *p++ = '.';
    // Fraction digits are written right to left, so leading zeros stay: (1005, 3) gives "1.005".
    uint64_t fraction = magnitude % scale;
    for (int i = decimals - 1; i >= 0; --i) {
      p[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    p += decimals;
    // Trimming stops one digit after the mark: (-1250, 3) gives "-1.250", trimmed "-1.25"; (5000,
    // 3) trimmed gives "5.0".
    if (trim) {
      while (p[-1] == '0' && p[-2] != '.') --p;
    }
  } else if (trim) {
    *p++ = '.';
    *p++ = '0';
  }
  Pair(code, std::string_view(text, static_cast<size_t>(p - text)));
}

}  // namespace tubral::bench
