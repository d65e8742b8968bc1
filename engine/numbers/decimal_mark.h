// The rule that turns a locale's decimal separator into the decimal mark
// the engine reads and writes numbers with. Both front ends use it, each
// with the separator its platform reports.
#ifndef TUBRAL_ENGINE_DECIMAL_MARK_H_
#define TUBRAL_ENGINE_DECIMAL_MARK_H_

#include <string_view>

namespace tubral {

/// Whether `mark`, a byte of Windows-1252, can be the decimal mark of the
/// output: a number written with it reads as no other number and stays one
/// field. Not a digit, "+", "-", "e", "E", a blank (the space, the no-break
/// space 0xA0) or a control character (below 0x20, 0x7F, and the bytes
/// the code page leaves undefined, 0x81, 0x8D, 0x8F, 0x90 and 0x9D).
bool IsUsableDecimalMark(char mark);

/// What IsUsableDecimalMark refuses, for messages.
inline constexpr std::string_view kUnusableMarks =
    "a digit, '+', '-', 'e', 'E', a blank or a control character";

/// The mark for the separator `separator` (UTF-16): its code when it is a
/// single character below 0x100 (one byte of the drawing's code page, not
/// a control character U+0080 to U+009F) that IsUsableDecimalMark takes,
/// else '.'. `refused`, when not null, tells whether the point stands in
/// for such a single character that is refused (a digit, a blank, ...).
char DecimalMarkOf(std::u16string_view separator, bool* refused = nullptr);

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
