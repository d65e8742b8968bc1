// How a record writes a number into its column: the precision and places
// that FormatFixed takes, and the decimal mark. X and Y share one format,
// the height has its own; a run makes both once from its settings.
#ifndef TUBRAL_ENGINE_FIELD_FORMAT_H_
#define TUBRAL_ENGINE_FIELD_FORMAT_H_

#include <algorithm>
#include <cstdint>

namespace tubral {

struct FieldFormat {
  uint8_t precision = 25;  // FormatFixed's precision (it takes at most 18)
  uint8_t places = 0;      // decimal places, 0..6
  char mark = '.';         // the decimal mark

  /// X and Y with `places` places (above 6 taken as 6): precision
  /// 25 - places, so that every coordinate keeps the 18 digits its double
  /// rounds to.
  static constexpr FieldFormat ForCoordinates(uint8_t places, char mark) {
    const auto kept = std::min<uint8_t>(places, 6);
    return {static_cast<uint8_t>(25 - kept), kept, mark};
  }
  /// The height with `places` places (above 6 taken as 6): precision
  /// 15 - places.
  static constexpr FieldFormat ForHeight(uint8_t places, char mark) {
    const auto kept = std::min<uint8_t>(places, 6);
    return {static_cast<uint8_t>(15 - kept), kept, mark};
  }
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_FIELD_FORMAT_H_
