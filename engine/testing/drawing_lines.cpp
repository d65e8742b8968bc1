/*
 * Builds test drawings from lists of lines and finds a line's 1-based number in such a list.
 */
#include "engine/testing/drawing_lines.h"

#include <gtest/gtest.h>

namespace tubral::testing {

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string EntitiesDrawing(const Lines& entities, const Lines& before) {
  // The entities are wrapped in the group-code lines that open an ENTITIES section, followed by
  // ENDSEC and EOF.
  return CrLf(Concat({before, {"  0", "SECTION", "  2", "ENTITIES"}, entities,
                      {"  0", "ENDSEC", "  0", "EOF"}}));
}

std::string CrLf(const std::vector<std::string>& lines) { return JoinLines(lines, "\r\n"); }

std::string JoinLines(const std::vector<std::string>& lines, std::string_view end) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += end;
  }
  return text;
}

uint64_t LineOf(const Lines& lines, const std::string& text, int nth) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // nth counts down at each match and the index is returned when it reaches 0. An nth of 0 or
    // less never matches and ends as a test failure.
    if (lines[i] == text && --nth == 0) return i + 1;
  }
  ADD_FAILURE() << "no line " << text;
  return 0;
}

}  // namespace tubral::testing
