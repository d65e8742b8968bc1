/*
 * Turns a locale's UTF-16 decimal separator into the single mark byte.
 */
#include "engine/decimal_mark.h"

namespace tubral {

char DecimalMarkOf(std::u16string_view separator) {
  if (separator.size() != 1 || separator.front() >= 0x100) return '.';
  return static_cast<char>(separator.front());
}

}  // namespace tubral
