// Test drawings written as lists of lines, and the file's own line numbers
// in them.
#ifndef TUBRAL_ENGINE_TESTING_DRAWING_LINES_H_
#define TUBRAL_ENGINE_TESTING_DRAWING_LINES_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tubral::testing {

using Lines = std::vector<std::string>;

/// The parts one after the other.
Lines Concat(std::initializer_list<Lines> parts);

/// A whole drawing in CR LF lines: the lines `before` (a header section,
/// say), then an ENTITIES section holding `entities`, then the end marker.
std::string EntitiesDrawing(const Lines& entities, const Lines& before = {});

/// Joins lines with CR LF after each: the usual DXF file.
std::string CrLf(const std::vector<std::string>& lines);

/// Joins lines with `end` after each (LF-only, CR-only files).
std::string JoinLines(const std::vector<std::string>& lines, std::string_view end);

/// The file's own 1-based number of the `nth` line that equals `text`;
/// fails the test and returns 0 when there is none.
uint64_t LineOf(const Lines& lines, const std::string& text, int nth = 1);

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_DRAWING_LINES_H_
