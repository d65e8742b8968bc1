/*
 * Decodes the \U+ and \M+ escapes inside a text. AppendWithEscapesDecoded scans for backslashes
 * and hands each one to AppendEscapeAt, which tries the Unicode form first and then the multi-byte
 * form. Each helper returns the bytes it consumed, or 0 without touching `out`, so a failed try
 * lets the next one, or a plain copy, take over.
 */
#include "engine/text/escapes.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/read/text_encoding.h"
#include "engine/text/code_pages.h"

namespace tubral {
namespace {

// Both letter cases count; -1 marks a character that is not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the four hex digits at text[i], or nothing.
std::optional<unsigned> FourHexDigits(std::string_view text, size_t i) {
  // Checked before any digit is read: for "\U+00E9" the digits start at 3, and 3 + 4 = 7 fits a
  // text of size 7, while a size of 6 gives nothing.
  if (i + 4 > text.size()) return std::nullopt;
  unsigned value = 0;
  for (size_t k = 0; k < 4; ++k) {
    const int digit = HexValue(text[i + k]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

// The code of a "\U+XXXX" at text[i], or nothing.
std::optional<unsigned> UnicodeEscapeAt(std::string_view text, size_t i) {
  if (text.compare(i, 3, "\\U+") != 0 && text.compare(i, 3, "\\u+") != 0) return std::nullopt;
  return FourHexDigits(text, i + 3);
}

constexpr size_t kUnicodeEscapeLength = 7;   // \U+XXXX
constexpr size_t kMultiByteEscapeLength = 8;  // \M+NXXXX

size_t AppendUnicodeEscape(std::string_view text, size_t i, std::string& out) {
  const std::optional<unsigned> code = UnicodeEscapeAt(text, i);
  if (!code) return 0;
  // A low surrogate counts only right after a high one, so on its own it is no escape.
  if (*code >= 0xDC00 && *code <= 0xDFFF) return 0;
  if (*code >= 0xD800 && *code <= 0xDBFF) {
    const std::optional<unsigned> low = UnicodeEscapeAt(text, i + kUnicodeEscapeLength);
    if (!low || *low < 0xDC00 || *low > 0xDFFF) return 0;
    // For example, \U+D83D\U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both
    // escapes, 14 bytes, are consumed.
    AppendCodePoint(0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00), out);
    return 2 * kUnicodeEscapeLength;
  }
  AppendCodePoint(*code, out);
  return kUnicodeEscapeLength;
}

size_t AppendMultiByteEscape(std::string_view text, size_t i, TextConverter& converter,
                             std::string& out) {
  if (text.compare(i, 3, "\\M+") != 0 && text.compare(i, 3, "\\m+") != 0) return 0;
  // The page digit at i + 3 must exist before the hex digits are read.
  if (i + 3 >= text.size()) return 0;
  const std::optional<unsigned> page = CodePageOfEscapeDigit(text[i + 3]);
  const std::optional<unsigned> bytes = FourHexDigits(text, i + 4);
  if (!page || !bytes) return 0;
  // For example, 0x82A0 splits into the bytes 0x82 and 0xA0.
  const char pair[2] = {static_cast<char>(*bytes >> 8), static_cast<char>(*bytes & 0xFF)};
  // A value below 0x100 is a single byte of the page.
  const std::string_view character =
      *bytes < 0x100 ? std::string_view(pair + 1, 1) : std::string_view(pair, 2);
  // A converter that fails leaves `out` unchanged, so returning 0 here keeps the rule that a
  // non-escape appends nothing.
  if (!converter.AppendAsUtf8(*page, character, out)) return 0;
  return kMultiByteEscapeLength;
}

}  // namespace

size_t AppendEscapeAt(std::string_view text, size_t i, TextConverter& converter,
                      std::string& out) {
  // Both kinds of escape have a backslash at i and '+' at i + 2, so any other backslash is turned
  // away at once.
  if (i + 3 > text.size() || text[i] != '\\' || text[i + 2] != '+') return 0;
  const size_t n = AppendUnicodeEscape(text, i, out);
  return n != 0 ? n : AppendMultiByteEscape(text, i, converter, out);
}

void AppendWithEscapesDecoded(std::string_view text, TextConverter& converter,
                              std::string& out) {
  size_t i = 0;
  while (i < text.size()) {
    const void* found = std::memchr(text.data() + i, '\\', text.size() - i);
    const size_t at = found == nullptr ? text.size()
                                       : static_cast<size_t>(static_cast<const char*>(found) -
                                                             text.data());
    out.append(text.data() + i, at - i);
    if (at == text.size()) break;
    const size_t n = AppendEscapeAt(text, at, converter, out);
    // An unmatched backslash is kept and the scan resumes just after it: in a doubled backslash
    // before U+0041, the first is copied and the second begins the escape of 'A'.
    if (n == 0) out += '\\';
    i = at + (n == 0 ? 1 : n);
  }
}

}  // namespace tubral
