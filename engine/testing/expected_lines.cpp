/*
 * Builds the lines a run is expected to produce, padded the same way the engine pads them.
 */
#include "engine/testing/expected_lines.h"

namespace tubral::testing {
namespace {

std::string Right(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

}  // namespace

std::string Record(std::string_view label, std::string_view layer, std::string_view x,
                   std::string_view y, std::string_view z, std::string_view trailer) {
  // A 5-byte label gets 15 leading blanks. Fields longer than their column are kept whole and move
  // later columns to the right.
  return Right(label, 20) + " " + Right(layer, 20) + " " + Right(x, 16) + " " + Right(y, 16) +
         " " + Right(z, 12) + " " + std::string(trailer) + "\r\n";
}

std::string Progress(uint64_t line_number, const std::string& text) {
  // Progress(12, "x") gives "Zeile 12 gelesen: x".
  return "Zeile " + std::to_string(line_number) + " gelesen: " + text;
}

}  // namespace tubral::testing
