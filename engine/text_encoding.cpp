#include "engine/text_encoding.h"

#include <cstdint>

namespace tubral {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void AppendWindows1252AsUtf8(std::string_view text, std::string& out) {
  size_t i = 0, n = text.size();
  while (i < n) {
    // Runs of ASCII, nearly all of a drawing's text, are copied whole.
    size_t run = i;
    while (run < n && static_cast<uint8_t>(text[run]) < 0x80) ++run;
    out.append(text.data() + i, run - i);
    if (run == n) break;
    auto byte = static_cast<uint8_t>(text[run]);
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
