/*
 * Turns an ASCII drawing, or single groups, into binary DXF bytes. AsciiDxfToBinary walks the text
 * two CR LF lines at a time, parses the first as the group code and hands both lines to
 * AppendBinaryGroup. AppendBinaryGroup writes the code at the chosen width and the value in the
 * form BinaryValueOf assigns to that code. Values are parsed strictly, and anything that does not
 * fit throws std::invalid_argument, leaving in `out` whatever was appended before the throw, such
 * as the group's code bytes.
 */
#include "engine/read/binary_dxf_writer.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "engine/read/binary_dxf.h"

namespace tubral {
namespace {

// Writes `size` bytes of `value`, least significant first.
void AppendLittle(uint64_t value, int size, std::string& out) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Strips only spaces, which the padded codes and integers carry; std::from_chars does not skip
// leading blanks itself.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

template <typename Number>
Number Parse(std::string_view text, int code) {
  text = Trimmed(text);
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed text must be consumed, so "1.5x", or "70000" for a 16-bit code, throws
  // instead of writing a cut-off number.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("group " + std::to_string(code) + ": '" + std::string(text) +
                                "' does not fit the code's type");
  }
  return value;
}

int HexDigit(char c, int code) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("group " + std::to_string(code) + ": not hex");
}

}  // namespace

void AppendBinaryGroup(int code, std::string_view value, BinaryCodes codes, std::string& out) {
  // For example, with one-byte codes, code 1071 gives 0xFF, 0x2F, 0x04 and code 8 gives the single
  // byte 0x08.
  if (codes == BinaryCodes::kTwoBytes) {
    AppendLittle(static_cast<uint16_t>(code), 2, out);
  } else if (code >= 0 && code < 255) {
    out += static_cast<char>(code);
  } else {
    out += '\xFF';
    AppendLittle(static_cast<uint16_t>(code), 2, out);
  }
  switch (BinaryValueOf(code)) {
    case BinaryValue::kDouble:
      AppendLittle(std::bit_cast<uint64_t>(Parse<double>(value, code)), 8, out);
      break;
    case BinaryValue::kInt16:
      AppendLittle(static_cast<uint16_t>(Parse<int16_t>(value, code)), 2, out);
      break;
    case BinaryValue::kInt32:
      AppendLittle(static_cast<uint32_t>(Parse<int32_t>(value, code)), 4, out);
      break;
    case BinaryValue::kInt64:
      AppendLittle(static_cast<uint64_t>(Parse<int64_t>(value, code)), 8, out);
      break;
    case BinaryValue::kByte:
      out += static_cast<char>(Parse<uint8_t>(value, code));
      break;
    case BinaryValue::kChunk: {
      // Hex text gives two characters per byte, and the byte count is stored in one byte, so at
      // most 510 characters fit; "00FF1A0D0A" becomes the count 5 and then its five bytes.
      if (value.size() % 2 != 0 || value.size() > 2 * 255) {
        throw std::invalid_argument("group " + std::to_string(code) + ": bad chunk length");
      }
      out += static_cast<char>(value.size() / 2);
      for (size_t i = 0; i < value.size(); i += 2) {
        out += static_cast<char>(HexDigit(value[i], code) * 16 + HexDigit(value[i + 1], code));
      }
      break;
    }
    case BinaryValue::kString:
      out += value;
      out += '\0';
      break;
  }
}

std::string AsciiDxfToBinary(std::string_view ascii, BinaryCodes codes) {
  std::string out(kBinaryDxfMarker);
  // Returns the text up to the next CR LF and drops both from `ascii`. A last line without CR LF
  // is taken whole, and empty text gives an empty line.
  auto next_line = [&ascii]() {
    size_t end = ascii.find("\r\n");
    std::string_view line = ascii.substr(0, end);
    ascii.remove_prefix(end == std::string_view::npos ? ascii.size() : end + 2);
    return line;
  };
  while (!ascii.empty()) {
    // Parse errors in the code line name group -1, since no code has been read yet.
    int code = Parse<int>(next_line(), -1);
    AppendBinaryGroup(code, next_line(), codes, out);
  }
  return out;
}

}  // namespace tubral
