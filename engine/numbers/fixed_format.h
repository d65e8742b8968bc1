// Writing coordinates in the fixed-point form of a record's columns.
//
// FormatFixed rounds in two steps: first the double's exact value to 18
// significant digits, ties to even; then those digits are cut to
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
//
// Five routes give these same bytes; the first that applies is taken:
//   1. the text as read: a value read from a plain decimal (DecimalForm)
//      whose text already has D places in the run's mark, and whose digits
//      the precision takes, is copied as it stands;
//   2. the decimal's digits: a value read from a plain decimal of at most
//      15 significant digits is cut from those digits, unless none or more
//      than min(P, 15) of them would be kept, exactly one half is dropped,
//      or the rounding carries into a new digit;
//   3. the scaled double, in a field only: |value| * 10^D in floating
//      point, rounded to the nearest integer, when that lies in [10^D, 2^44),
//      clearly away from a half, with 1 to 6 places and a text that fits the
//      field (binary drawings' coordinates, which come without a text);
//   4. exact integer arithmetic on the double: a magnitude in [1, 2^53)
//      whose E + D digits fit P, without a carry into a new digit (needs
//      128-bit integers);
//   5. the general route, the 18 digits and then the cut: everything else
//      (zero, below 1, from 2^53 up, more digits than P, the general form).
// Routes 1 and 2 need a form, so only the overload of FormatFixedInField
// with one takes them; FormatFixedInField without a form begins at 3,
// FormatFixed at 4. The record writer takes routes 1 and 3 itself,
// inline, for the usual coordinate (scaled_field.h holds route 3).
#ifndef TUBRAL_ENGINE_FIXED_FORMAT_H_
#define TUBRAL_ENGINE_FIXED_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/numbers/decimal_form.h"

namespace tubral {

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

#endif  // TUBRAL_ENGINE_FIXED_FORMAT_H_
