#include "engine/entities/layer_filter.h"

#include <cstdint>

namespace tubral {
namespace {

// The length of the character at `i` of `text`: a "\U+" with four
// hexadecimal digits, which stands for one character the code page lacks,
// else one byte. Characters beyond U+FFFF, written with five or six
// digits, cannot be told from four digits and a letter, and count as more.
size_t CharLength(std::string_view text, size_t i) {
  if (text.compare(i, 3, "\\U+") != 0 && text.compare(i, 3, "\\u+") != 0) return 1;
  if (i + 7 > text.size()) return 1;
  for (size_t k = i + 3; k < i + 7; ++k) {
    const char c = text[k];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return 1;
  }
  return 7;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

char FoldCase(char c) {
  const auto b = static_cast<uint8_t>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  // À..Þ, except × (0xD7), have their small letters 0x20 above.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);  // Š
    case 0x8C: return static_cast<char>(0x9C);  // Œ
    case 0x8E: return static_cast<char>(0x9E);  // Ž
    case 0x9F: return static_cast<char>(0xFF);  // Ÿ
    default: return c;
  }
}

bool MatchesLayerPattern(std::string_view pattern, std::string_view name) {
  // The greedy match with one step back to the last star, which is enough
  // for patterns of stars and single characters.
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      star_name = n;
      continue;
    }
    const size_t name_char = CharLength(name, n);
    if (p < pattern.size()) {
      if (pattern[p] == '?') {
        ++p;
        n += name_char;
        continue;
      }
      const size_t pattern_char = CharLength(pattern, p);
      if (pattern_char == name_char &&
          (pattern_char == 1 ? FoldCase(pattern[p]) == FoldCase(name[n])
                             : Folded(pattern.substr(p, pattern_char)) ==
                                   Folded(name.substr(n, name_char)))) {
        p += pattern_char;
        n += name_char;
        continue;
      }
    }
    if (star == std::string_view::npos) return false;
    p = star;
    star_name += CharLength(name, star_name);
    n = star_name;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

LayerFilter::LayerFilter(std::string_view patterns) {
  while (!patterns.empty()) {
    const size_t comma = patterns.find(',');
    std::string_view item = Trimmed(patterns.substr(0, comma));
    patterns = comma == std::string_view::npos ? std::string_view() : patterns.substr(comma + 1);
    const bool excludes = !item.empty() && item.front() == '!';
    if (excludes) item = Trimmed(item.substr(1));
    if (item.empty()) continue;
    (excludes ? excluding_ : including_).push_back(Folded(item));
  }
}

bool LayerFilter::Passes(std::string_view layer) const {
  for (const std::string& pattern : excluding_) {
    if (MatchesLayerPattern(pattern, layer)) return false;
  }
  if (including_.empty()) return true;
  for (const std::string& pattern : including_) {
    if (MatchesLayerPattern(pattern, layer)) return true;
  }
  return false;
}

}  // namespace tubral
