// The rule that turns a locale's decimal separator into the decimal mark
// the engine reads and writes numbers with. Both front ends use it, each
// with the separator its platform reports.
#ifndef TUBRAL_ENGINE_DECIMAL_MARK_H_
#define TUBRAL_ENGINE_DECIMAL_MARK_H_

#include <string_view>

namespace tubral {

/// The mark for the separator `separator` (UTF-16): its code when it is a
/// single character below 0x100 (one byte of the drawing's code page),
/// else '.'.
char DecimalMarkOf(std::u16string_view separator);

/// The other of "." and ",", which a drawing's numbers may hold in place of
/// `decimal_mark` (they may hold either under any mark); '\0' for any
/// other mark.
inline char ForeignMark(char decimal_mark) {
  if (decimal_mark == '.') return ',';
  if (decimal_mark == ',') return '.';
  return '\0';
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_DECIMAL_MARK_H_
