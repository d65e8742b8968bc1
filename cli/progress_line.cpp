#include "cli/progress_line.h"

#include <string_view>

namespace tubral::cli {
namespace {

std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

// The code point of the UTF-8 sequence at text[at], and its length in
// `length`; length 0 for a byte that starts no valid sequence.
char32_t Decode(std::string_view text, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
         : lead >= 0xF0 && lead < 0xF5                   ? 4
                                                         : 0;
  if (length == 0 || at + length > text.size()) {
    length = 0;
    return 0;
  }
  char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      length = 0;
      return 0;
    }
    point = (point << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and points beyond Unicode are no UTF-8.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || (point >= 0xD800 && point < 0xE000) || point > 0x10FFFF) {
    length = 0;
    return 0;
  }
  return point;
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

// The columns a character takes on a terminal: none for a combining mark
// or a zero-width character, two for the wide ones of East Asian scripts
// and most emoji, else one.
size_t Columns(char32_t point) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kZero[] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
      {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
      {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
      {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF}};
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},  {0x2E80, 0x303E},  {0x3041, 0x33FF},  {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},  {0xA000, 0xA4CF},  {0xAC00, 0xD7A3},  {0xF900, 0xFAFF},
      {0xFE30, 0xFE4F},  {0xFF00, 0xFF60},  {0xFFE0, 0xFFE6},  {0x1F300, 0x1F64F},
      {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};
  for (const Range& range : kZero) {
    if (point >= range.first && point <= range.last) return 0;
  }
  for (const Range& range : kWide) {
    if (point >= range.first && point <= range.last) return 2;
  }
  return 1;
}

// One piece of a line as the terminal shows it: its bytes and its columns.
struct Piece {
  std::string bytes;
  size_t columns;
};

// `text` in pieces, one per character, with control characters and bytes
// that are not UTF-8 written as a backslash and three octal digits, as ls
// shows them ("\033"): a name cannot move the cursor or change colours.
std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  for (size_t at = 0; at < text.size();) {
    size_t length = 0;
    const char32_t point = Decode(text, at, length);
    if (length != 0 && !IsControl(point)) {
      pieces.push_back({std::string(text.substr(at, length)), Columns(point)});
      at += length;
      continue;
    }
    const size_t end = at + (length != 0 ? length : 1);
    for (; at < end; ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      pieces.push_back({escaped, 4});
    }
  }
  return pieces;
}

// `text` shown within `width` columns, "..." marking a cut.
std::string Fit(std::string_view text, size_t width) {
  const std::vector<Piece> pieces = Pieces(text);
  size_t total = 0;
  for (const Piece& piece : pieces) total += piece.columns;
  std::string shown;
  if (total <= width) {
    for (const Piece& piece : pieces) shown += piece.bytes;
    return shown;
  }
  if (width < 3) return std::string(width, '.');
  size_t used = 0;
  for (const Piece& piece : pieces) {
    if (used + piece.columns > width - 3) break;
    shown += piece.bytes;
    used += piece.columns;
  }
  return shown + "...";
}

}  // namespace

std::string ProgressText(const BatchProgress& progress, size_t columns) {
  std::string text = std::to_string(progress.done) + "/" + std::to_string(progress.total) +
                     " drawings, " + Megabytes(progress.bytes_read) + "/" +
                     Megabytes(progress.bytes_total) + " MB";
  for (size_t i = 0; i < progress.current.size(); ++i) {
    text += i == 0 ? ": " : " ";
    text += progress.current[i];
  }
  return Fit(text, columns > 0 ? columns - 1 : 0);
}

size_t DisplayWidth(std::string_view text) {
  size_t width = 0;
  for (const Piece& piece : Pieces(text)) width += piece.columns;
  return width;
}

bool ProgressLine::Update(const std::string& text, Clock::time_point now) {
  if (!Due(now)) return false;
  drawn_once_ = true;
  last_ = now;
  const size_t width = DisplayWidth(text);
  std::fputc('\r', terminal_);
  std::fwrite(text.data(), 1, text.size(), terminal_);
  // Blanks over the rest of a longer line drawn before.
  if (width < shown_) {
    std::fprintf(terminal_, "%*s\r", static_cast<int>(shown_ - width), "");
    std::fwrite(text.data(), 1, text.size(), terminal_);
  }
  std::fflush(terminal_);
  shown_ = width;
  return true;
}

void ProgressLine::Clear() {
  if (terminal_ == nullptr) return;
  if (shown_ > 0) {
    std::fprintf(terminal_, "\r%*s\r", static_cast<int>(shown_), "");
    std::fflush(terminal_);
  }
  shown_ = 0;
}

}  // namespace tubral::cli
