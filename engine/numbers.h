// Reading and writing coordinates under the user's decimal mark.
//
// Reading accepts, from left to right: any number of blanks (not tabs); an
// optional "+" or "-"; digits; optionally the decimal mark followed by
// digits (digits and mark together at least one character, so a lone mark
// reads as 0); optionally "E" or "e", an optional sign and digits (no digits
// means exponent 0); any number of blanks. Nothing else. The result is the
// double nearest to the decimal value; below the smallest magnitude it is 0
// or a denormal, beyond the largest it is an OverflowError.
//
// Writing (FormatFixed) rounds in two steps: first the double's exact value
// to 18 significant digits, ties to even; then those digits are cut to
// min(E + D, P) digits, rounding up when the first dropped digit is 5 or
// more (E is the number of digits before the decimal mark, D the places, P
// the precision clamped to 2..18). A value whose E, after rounding, exceeds
// P is written in the general form ("1E9", "1.5E20"); otherwise in the fixed
// form with exactly D places and no grouping. Zero of either sign is written
// without a minus sign; a negative value that rounds to zeros keeps it
// ("-0.000"), unless E + D is below 0, which makes the value zero.
//
// Example: FormatFixed(2.675, 23, 2, '.') gives "2.67" (the double lies just
// below 2.675); FormatFixed(-0.0005, 22, 3, ',') gives "-0,001".
#ifndef TUBRAL_ENGINE_NUMBERS_H_
#define TUBRAL_ENGINE_NUMBERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/decimal_form.h"
#include "engine/plain_decimals.h"

namespace tubral {

/// The text with its first foreign decimal mark replaced: under "." the
/// first "," becomes "."; under "," the first "." becomes ","; under any
/// other mark the text is unchanged.
std::string NormalizeDecimal(std::string_view text, char decimal_mark);

/// NormalizeDecimal, then conversion by the grammar above. Throws
/// ConversionError (with the normalised text) or OverflowError.
double ParseCoordinate(std::string_view text, char decimal_mark);

/// ParseCoordinate for a text that the quick route of plain decimals
/// refused: sets form.places to -1 and reads by the whole grammar.
double ParseCoordinateNotPlain(std::string_view text, char decimal_mark, DecimalForm& form);

/// ParseCoordinate that also describes the value in `form` when the text is
/// a plain decimal ("-1234.5", at most 15 significant digits); otherwise
/// form->places is -1. Inline, as it reads nearly every coordinate of a
/// drawing: the quick route is called straight from the caller.
inline double ParseCoordinate(std::string_view text, char decimal_mark, DecimalForm& form) {
  double value;
  if (ChosenPlainDecimalReader()(text, decimal_mark, value, &form)) [[likely]] return value;
  return ParseCoordinateNotPlain(text, decimal_mark, form);
}

/// The longest text FormatFixed writes.
inline constexpr size_t kMaxFormattedSize = 32;

/// Writes `value` with precision `precision` and `places` decimal places
/// (0..6) into `out`, which has room for kMaxFormattedSize bytes; returns
/// the length written.
size_t FormatFixed(double value, int precision, int places, char decimal_mark, char* out);

/// FormatFixed, right-aligned in a field of `width` bytes: blanks stand
/// before a shorter text, a longer one is written whole. `out` has room for
/// max(width, kMaxFormattedSize) + 8 bytes (the bytes behind the written
/// ones may be overwritten). Returns the text's length; the text is the
/// last of the max(width, length) bytes written.
size_t FormatFixedInField(double value, int precision, int places, char decimal_mark,
                          size_t width, char* out);

/// Whether `form` describes the double whose bits are `bits` with a text
/// already written with `places` places under `decimal_mark`: then that
/// text is the formatted value, at any precision that takes all its digits
/// (every precision of 15 or more).
inline bool FormTextHasPlaces(const DecimalForm& form, uint64_t bits, int places,
                              char decimal_mark) {
  return form.places == places && form.value_bits == bits && form.size != 0 &&
         form.digits != 0 && (places == 0 || form.text[form.size - places - 1] == decimal_mark);
}

/// FormatFixedInField for a value that `form` may describe: the same bytes,
/// taken from the decimal when form describes `value`.
size_t FormatFixedInField(double value, const DecimalForm& form, int precision, int places,
                          char decimal_mark, size_t width, char* out);

/// FormatFixed by the general route alone (the 18 digits, then the cut);
/// FormatFixed takes it for what its exact integer route does not cover.
/// Kept apart so tests can compare both.
size_t FormatFixedGeneral(double value, int precision, int places, char decimal_mark, char* out);

/// The same, as a string.
std::string FormatFixed(double value, int precision, int places, char decimal_mark);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_NUMBERS_H_
