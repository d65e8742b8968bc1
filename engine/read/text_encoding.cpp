/*
 * Converts drawing texts between Windows-1252 and UTF-8, one way for the output file and the other
 * for display. From UTF-8, a strict decoder accepts only well-formed sequences. Each character
 * found in the page becomes its byte, with kHighControls searched backwards for the 0x80..0x9F
 * range; a character the page lacks becomes a \U+ escape, and an undecodable byte is copied
 * unchanged. Towards UTF-8, each high byte is mapped through the same table or taken as its own
 * code point, then encoded by AppendCodePoint. No function keeps state between calls.
 */
#include "engine/read/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace tubral {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the well-formed UTF-8 sequence at text[i] and its code
// point, or 0 when the byte there begins none (overlong forms, surrogates
// and values above U+10FFFF are not well-formed).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[i + k]); };
  // The bound is checked before the byte is read, so a sequence cut off by the end of the text, as
  // in "a\xC3", yields 0 instead of reading past it.
  auto continuation = [&](size_t k) { return i + k < text.size() && (byte(k) & 0xC0) == 0x80; };
  uint8_t lead = byte(0);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  size_t length;
  char32_t min;
  // 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5..0xFF only values above
  // U+10FFFF, so they fall to the else branch together with the continuation bytes 0x80..0xBF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    if (!continuation(k)) return 0;
    // Each continuation byte adds six bits: C3 A4 starts at 0x03, then (0x03 << 6) | 0x24 = 0xE4,
    // with length 2.
    c = (c << 6) | (byte(k) & 0x3F);
  }
  // Catches what the lead byte alone lets through: E0 80 80 decodes to 0, below 0x800; ED A0 80
  // decodes to the surrogate 0xD800; F4 90 80 80 decodes to 0x110000.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// The Windows-1252 byte of `c`, or -1 when the page has none.
int Windows1252ByteOf(char32_t c) {
  // Below 0x80 and from 0xA0 on, the code point is the byte. For 0x80..0x9F the table is searched;
  // the five undefined bytes sit at their own number, so U+0081 maps back to 0x81, while U+0080
  // finds no slot and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int k = 0; k < 32; ++k) {
    if (kHighControls[k] == c) return 0x80 + k;
  }
  return -1;
}

void AppendEscape(char32_t c, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  // As many digits as the value needs, but at least four: U+03A9 gives 03A9, U+1F600 the five
  // digits 1F600, U+10FFFF six.
  int digits = c > 0xFFFFF ? 6 : c > 0xFFFF ? 5 : 4;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

}  // namespace

void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t CountCodePoints(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

bool IsAscii(std::string_view text) {
  // The high bits of eight bytes at a time; the rest one by one.
  uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    high |= word;
  }
  for (; i < text.size(); ++i) high |= static_cast<uint8_t>(text[i]);
  return (high & 0x8080808080808080ULL) == 0;
}

void AppendUtf8AsWindows1252(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    size_t length = DecodeUtf8(text, i, c);
    if (length == 0) {
      // Only the one bad byte is copied and decoding resumes after it, so "\xFF\xC3\xBC" becomes
      // "\xFF\xFC" with the valid sequence still converted.
      out += text[i++];
      continue;
    }
    int byte = Windows1252ByteOf(c);
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      AppendEscape(c, out);
    }
    i += length;
  }
}

void ConvertUtf8ToWindows1252(std::string& text) {
  if (IsAscii(text)) return;
  std::string converted;
  converted.reserve(text.size());
  AppendUtf8AsWindows1252(text, converted);
  text.swap(converted);
}

void AppendUtf8OrWindows1252AsUtf8(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    size_t length = DecodeUtf8(text, i, c);
    if (length == 0) {
      AppendWindows1252AsUtf8(text.substr(i, 1), out);
      ++i;
    } else {
      out.append(text.data() + i, length);
      i += length;
    }
  }
}

void AppendWindows1252AsUtf8(std::string_view text, std::string& out) {
  size_t i = 0, n = text.size();
  while (i < n) {
    // Runs of ASCII, nearly all of a drawing's text, are copied whole.
    size_t run = i;
    while (run < n && static_cast<uint8_t>(text[run]) < 0x80) ++run;
    out.append(text.data() + i, run - i);
    if (run == n) break;
    auto byte = static_cast<uint8_t>(text[run]);
    // Bytes 0x80..0x9F index the table from 0; 0xA0..0xFF are their own code point, so 0xFC gives
    // U+00FC, encoded C3 BC.
    AppendCodePoint(byte < 0xA0 ? kHighControls[byte - 0x80] : byte, out);
    i = run + 1;
  }
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendWindows1252AsUtf8(text, out);
  return out;
}

}  // namespace tubral
