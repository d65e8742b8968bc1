#include "engine/binary_dxf.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tubral {
namespace {

constexpr size_t kBlockSize = 256 * 1024;

bool In(int code, int first, int last) { return code >= first && code <= last; }

// The little-endian unsigned number in the `size` bytes at `p`.
uint64_t LittleEndian(const char* p, size_t size) {
  uint64_t value = 0;
  for (size_t i = size; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(p[i]);
  return value;
}

// Appends `value` right-aligned in six characters, as ASCII drawings write
// integers.
void AppendInteger(int64_t value, std::string& out) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  auto length = static_cast<size_t>(end - digits);
  if (length < 6) out.append(6 - length, ' ');
  out.append(digits, length);
}

// The shortest text that reads back as `value`; "nan" for any NaN.
void AppendDouble(double value, std::string& out) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// A line of the ASCII form cannot hold CR or LF, and a text that carried
// one into the output file would break its record in two: they become
// blanks.
void BlankLineEnds(std::string& text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
}

}  // namespace

bool MayBeBinaryDxf(std::string_view start) {
  size_t n = std::min(start.size(), kBinaryDxfMarker.size());
  return start.substr(0, n) == kBinaryDxfMarker.substr(0, n);
}

BinaryValue BinaryValueOf(int code) {
  if (In(code, 10, 59) || In(code, 110, 149) || In(code, 210, 239) || In(code, 460, 469) ||
      In(code, 1010, 1059)) {
    return BinaryValue::kDouble;
  }
  if (In(code, 60, 79) || In(code, 170, 179) || In(code, 270, 289) || In(code, 370, 389) ||
      In(code, 400, 409) || In(code, 1060, 1070)) {
    return BinaryValue::kInt16;
  }
  if (In(code, 90, 99) || In(code, 420, 429) || In(code, 440, 459) || code == 1071) {
    return BinaryValue::kInt32;
  }
  if (In(code, 160, 169)) return BinaryValue::kInt64;
  if (In(code, 290, 299)) return BinaryValue::kByte;
  if (In(code, 310, 319) || code == 1004) return BinaryValue::kChunk;
  return BinaryValue::kString;
}

BinaryDxfReader::BinaryDxfReader(InputFile& file, std::string_view after_marker,
                                 const ReadProgress& progress, bool eof)
    : file_(file),
      buffer_(std::max(kBlockSize, 2 * after_marker.size())),
      end_(after_marker.size()),
      eof_(eof),
      progress_(progress) {
  std::memcpy(buffer_.data(), after_marker.data(), after_marker.size());
  // The first group is code 0: one zero byte and then "SECTION" means
  // one-byte codes, two zero bytes mean two-byte codes.
  wide_codes_ = Have(2) && buffer_[0] == 0 && buffer_[1] == 0;
  have_group_ = DecodeGroup();
}

std::string_view BinaryDxfReader::Next() {
  if (!have_group_) return {};
  if (!value_next_) {
    value_next_ = true;
    return code_line_;
  }
  // Decode ahead so that AtEnd is exact; the value given out lives on in
  // shown_ meanwhile.
  shown_.swap(value_line_);
  value_next_ = false;
  have_group_ = DecodeGroup();
  return shown_;
}

bool BinaryDxfReader::DecodeGroup() {
  int code;
  if (!ReadCode(code)) return false;
  code_line_.clear();
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  auto length = static_cast<size_t>(end - digits);
  if (length < 3) code_line_.append(3 - length, ' ');
  code_line_.append(digits, length);
  return ReadValue(BinaryValueOf(code));
}

bool BinaryDxfReader::ReadCode(int& code) {
  if (wide_codes_) {
    if (!Have(2)) return false;
    code = static_cast<int16_t>(LittleEndian(&buffer_[pos_], 2));
    pos_ += 2;
    return true;
  }
  if (!Have(1)) return false;
  code = static_cast<uint8_t>(buffer_[pos_++]);
  if (code != 255) return true;
  // Codes beyond one byte follow the byte 255 in two bytes.
  if (!Have(2)) return false;
  code = static_cast<int16_t>(LittleEndian(&buffer_[pos_], 2));
  pos_ += 2;
  return true;
}

bool BinaryDxfReader::ReadValue(BinaryValue kind) {
  value_line_.clear();
  size_t size = 0;
  switch (kind) {
    case BinaryValue::kDouble:
      if (!Have(8)) return false;
      AppendDouble(std::bit_cast<double>(LittleEndian(&buffer_[pos_], 8)), value_line_);
      size = 8;
      break;
    case BinaryValue::kInt16:
      if (!Have(2)) return false;
      AppendInteger(static_cast<int16_t>(LittleEndian(&buffer_[pos_], 2)), value_line_);
      size = 2;
      break;
    case BinaryValue::kInt32:
      if (!Have(4)) return false;
      AppendInteger(static_cast<int32_t>(LittleEndian(&buffer_[pos_], 4)), value_line_);
      size = 4;
      break;
    case BinaryValue::kInt64:
      if (!Have(8)) return false;
      AppendInteger(static_cast<int64_t>(LittleEndian(&buffer_[pos_], 8)), value_line_);
      size = 8;
      break;
    case BinaryValue::kByte:
      if (!Have(1)) return false;
      AppendInteger(static_cast<uint8_t>(buffer_[pos_]), value_line_);
      size = 1;
      break;
    case BinaryValue::kChunk: {
      static constexpr char kHex[] = "0123456789ABCDEF";
      if (!Have(1)) return false;
      size_t length = static_cast<uint8_t>(buffer_[pos_]);
      if (!Have(1 + length)) return false;
      for (size_t i = 1; i <= length; ++i) {
        auto byte = static_cast<uint8_t>(buffer_[pos_ + i]);
        value_line_ += kHex[byte >> 4];
        value_line_ += kHex[byte & 0xF];
      }
      size = 1 + length;
      break;
    }
    case BinaryValue::kString: {
      // Search on from where the last fill stopped, so a long string is
      // scanned once.
      size_t scanned = 0;
      for (;;) {
        const char* from = buffer_.data() + pos_ + scanned;
        const auto* nul = static_cast<const char*>(std::memchr(from, 0, end_ - pos_ - scanned));
        if (nul != nullptr) {
          auto length = static_cast<size_t>(nul - (buffer_.data() + pos_));
          value_line_.assign(buffer_.data() + pos_, length);
          BlankLineEnds(value_line_);
          size = length + 1;
          break;
        }
        scanned = end_ - pos_;
        if (!Have(scanned + 1)) return false;
      }
      break;
    }
  }
  pos_ += size;
  return true;
}

bool BinaryDxfReader::Have(size_t count) {
  while (end_ - pos_ < count) {
    if (eof_) return false;
    Refill();
  }
  return true;
}

void BinaryDxfReader::Refill() {
  size_t kept = end_ - pos_;
  if (pos_ > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
  pos_ = 0;
  end_ = kept;
  if (buffer_.size() - kept < kBlockSize / 2) buffer_.resize(2 * buffer_.size());
  size_t n = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) eof_ = true;
  end_ += n;
  progress_.Count(n, eof_);
}

}  // namespace tubral
