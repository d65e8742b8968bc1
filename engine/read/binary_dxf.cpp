#include "engine/read/binary_dxf.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "engine/numbers/digit_pairs.h"
#include "engine/errors.h"
#include "engine/numbers/shortest_decimal.h"

namespace tubral {
namespace {

constexpr bool In(int code, int first, int last) { return code >= first && code <= last; }

// The value kinds by the ranges of the DXF reference.
constexpr BinaryValue ValueKindByRanges(int code) {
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

// The bytes a value of `kind` takes, 0 for strings and chunks.
constexpr size_t FixedSizeOf(BinaryValue kind) {
  switch (kind) {
    case BinaryValue::kDouble:
    case BinaryValue::kInt64: return 8;
    case BinaryValue::kInt32: return 4;
    case BinaryValue::kInt16: return 2;
    case BinaryValue::kByte: return 1;
    case BinaryValue::kChunk:
    case BinaryValue::kString: return 0;
  }
  return 0;
}

// Writes the digits of `n` so that they end at `end`; returns their start.
char* DigitsEndingAt(char* end, uint64_t n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

// Writes `value` right-aligned in six characters, as ASCII drawings write
// integers; returns the end.
char* WriteInteger(int64_t value, char* out) {
  char digits[24];
  char* end = digits + sizeof digits;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char* start = DigitsEndingAt(end, magnitude);
  if (value < 0) *--start = '-';
  auto length = static_cast<size_t>(end - start);
  for (size_t i = length; i < 6; ++i) *out++ = ' ';
  std::memcpy(out, start, length);
  return out + length;
}

// The entries of the codes below kTabledCodes: the code line right-aligned
// in three characters, the value's kind and the bytes of a fixed-size value.
constexpr auto MakeCodeEntries() {
  std::array<BinaryDxfReader::CodeEntry, BinaryDxfReader::kTabledCodes> entries{};
  for (int code = 0; code < BinaryDxfReader::kTabledCodes; ++code) {
    BinaryDxfReader::CodeEntry& t = entries[static_cast<size_t>(code)];
    t.size = code < 1000 ? 3 : 4;
    int rest = code;
    for (int i = t.size - 1; i >= 0; --i) {
      t.text[i] = rest != 0 || i == t.size - 1 ? static_cast<char>('0' + rest % 10) : ' ';
      rest /= 10;
    }
    t.kind = ValueKindByRanges(code);
    t.value_size = static_cast<uint8_t>(FixedSizeOf(t.kind));
  }
  return entries;
}

// Writes `code` right-aligned in three characters; returns the length.
uint8_t WriteCode(int code, char* out) {
  char* end = std::to_chars(out, out + 7, code).ptr;
  auto length = static_cast<uint8_t>(end - out);
  if (length < 3) {
    std::memmove(out + 3 - length, out, length);
    std::memset(out, ' ', 3 - length);
    length = 3;
  }
  return length;
}

}  // namespace

void BinaryDxfReader::ThrowLongLine() { throw LongLineError(); }

void BinaryDxfReader::BlankLineEnds(char* text, size_t size) {
  for (size_t i = 0; i < size; i += 8) {
    const uint64_t word = LittleEndian(text + i, 8);
    if ((ZeroBytes(word ^ (kOnes * '\r')) | ZeroBytes(word ^ (kOnes * '\n'))) == 0) continue;
    for (size_t j = i; j < i + 8 && j < size; ++j) {
      if (text[j] == '\r' || text[j] == '\n') text[j] = ' ';
    }
  }
}

const std::array<BinaryDxfReader::CodeEntry, BinaryDxfReader::kTabledCodes>
    BinaryDxfReader::kCodeEntries = MakeCodeEntries();

bool MayBeBinaryDxf(std::string_view start) {
  size_t n = std::min(start.size(), kBinaryDxfMarker.size());
  return start.substr(0, n) == kBinaryDxfMarker.substr(0, n);
}

BinaryValue BinaryValueOf(int code) {
  return ValueKindByRanges(code);
}

BinaryDxfReader::BinaryDxfReader(InputFile& file, std::string_view after_marker,
                                 const ReadProgress& progress, bool eof)
    : bytes_(file, progress) {
  bytes_.Preload(after_marker, eof);
  // A drawing starts with a section, perhaps after a comment. Two-byte
  // codes are the later form: tried first, and taken when neither width
  // fits, if the first two bytes are zero, as code 0 then is.
  wide_codes_ = StartsPlausibly(true) ||
                (!StartsPlausibly(false) && Have(2) && bytes_.data()[0] == 0 &&
                 bytes_.data()[1] == 0);
  pos_ = 0;
  have_group_ = DecodeGroup(0);
}

bool BinaryDxfReader::StartsPlausibly(bool wide) {
  // Read by the decoder itself from the first byte on, keeping every byte.
  wide_codes_ = wide;
  pos_ = 0;
  held_ = 0;
  int code;
  if (!ReadCode(code)) return false;
  if (code == 999) {
    kind_ = BinaryValue::kString;
    if (!ReadValue() || !ReadCode(code)) return false;
    return code == 0;
  }
  if (code != 0) return false;
  kind_ = BinaryValue::kString;
  return ReadValue() && value_size_ == 7 &&
         std::string_view(bytes_.data() + value_start_, value_size_) == "SECTION";
}

std::string_view BinaryDxfReader::DoubleLine(uint64_t bits) {
  const char* end = WriteDoubleText(std::bit_cast<double>(bits), value_text_);
  return {value_text_, static_cast<size_t>(end - value_text_)};
}

std::string_view BinaryDxfReader::NextValue() {
  value_next_ = false;
  char* end = value_text_;
  switch (kind_) {
    case BinaryValue::kDouble:
      end = WriteDoubleText(std::bit_cast<double>(number_), value_text_);
      break;
    case BinaryValue::kInt16:
      end = WriteInteger(static_cast<int16_t>(number_), value_text_);
      break;
    case BinaryValue::kInt32:
      end = WriteInteger(static_cast<int32_t>(number_), value_text_);
      break;
    case BinaryValue::kInt64:
    case BinaryValue::kByte:
      end = WriteInteger(static_cast<int64_t>(number_), value_text_);
      break;
    case BinaryValue::kChunk: {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const char* bytes = bytes_.data() + value_start_;
      for (size_t i = 0; i < value_size_; ++i) {
        auto byte = static_cast<uint8_t>(bytes[i]);
        *end++ = kHex[byte >> 4];
        *end++ = kHex[byte & 0xF];
      }
      break;
    }
    case BinaryValue::kString:
      break;
  }
  have_group_ = DecodeGroup(pos_);
  return {value_text_, static_cast<size_t>(end - value_text_)};
}

bool BinaryDxfReader::DecodeGroupSlowly() {
  pos_ = group_start_;
  int code;
  if (!ReadCode(code)) return false;
  SetCode(code);
  return ReadValue();
}

void BinaryDxfReader::SetCode(int code) {
  if (code >= 0 && code < kTabledCodes) {
    TakeEntry(kCodeEntries[static_cast<size_t>(code)]);
  } else {
    code_size_ = WriteCode(code, code_text_);
    code_line_ = code_text_;
    kind_ = BinaryValue::kString;
  }
}

bool BinaryDxfReader::ReadCode(int& code) {
  if (!Have(wide_codes_ ? 2 : 1)) return false;
  const char* p = bytes_.data() + pos_;
  if (wide_codes_) {
    code = static_cast<int16_t>(LittleEndian(p, 2));
    pos_ += 2;
    return true;
  }
  code = static_cast<uint8_t>(*p);
  ++pos_;
  if (code != 255) return true;
  // Codes beyond one byte follow the byte 255 in two bytes.
  if (!Have(2)) return false;
  code = static_cast<int16_t>(LittleEndian(bytes_.data() + pos_, 2));
  pos_ += 2;
  return true;
}

bool BinaryDxfReader::ReadValue() {
  if (kind_ == BinaryValue::kChunk) {
    if (!Have(1)) return false;
    value_size_ = static_cast<uint8_t>(bytes_.data()[pos_]);
    if (!Have(1 + value_size_)) return false;
    value_start_ = pos_ + 1;
    pos_ += 1 + value_size_;
    return true;
  }
  if (kind_ == BinaryValue::kString) {
    // Search on from where the last read stopped, so that a long string is
    // scanned once.
    value_start_ = pos_;
    size_t scanned = 0;
    for (;;) {
      char* from = bytes_.data() + value_start_;
      const auto* nul = static_cast<char*>(
          std::memchr(from + scanned, 0, bytes_.end() - value_start_ - scanned));
      if (nul != nullptr || scanned > kLongestLine) {
        value_size_ = nul != nullptr ? static_cast<size_t>(nul - from) : kTooLong;
        if (value_size_ > kLongestLine) {
          // Refused when its line is read (Next), so that the error names
          // that line; the groups behind it are never decoded.
          value_size_ = kTooLong;
          return true;
        }
        // No line of the ASCII form holds a CR or LF, and one that went
        // into an output record would break it in two.
        BlankLineEnds(from, value_size_);
        pos_ = value_start_ + value_size_ + 1;
        return true;
      }
      scanned = bytes_.end() - value_start_;
      if (!Have(scanned + 1)) return false;
    }
  }
  size_t size = FixedSizeOf(kind_);
  if (!Have(size)) return false;
  number_ = LittleEndian(bytes_.data() + pos_, size);
  pos_ += size;
  return true;
}

bool BinaryDxfReader::ReadMore(size_t count) {
  while (bytes_.end() - pos_ < count) {
    if (bytes_.eof()) return false;
    // Every offset kept lies at or behind held_.
    size_t shift = held_;
    bytes_.Refill(shift);
    pos_ -= shift;
    group_start_ -= shift;
    value_start_ = value_start_ >= shift ? value_start_ - shift : 0;
    held_ = 0;
  }
  return true;
}

void BinaryDxfReader::ReleaseLongLine() {
  size_t shift = group_start_;
  bytes_.Shrink(shift);
  pos_ -= shift;
  held_ = held_ >= shift ? held_ - shift : 0;
  value_start_ = value_start_ >= shift ? value_start_ - shift : 0;
  group_start_ = 0;
}

}  // namespace tubral
