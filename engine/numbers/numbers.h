// Reading coordinates, whatever the user's decimal mark for the output is.
//
// Reading accepts, from left to right: any number of blanks (not tabs); an
// optional "+" or "-"; digits; optionally a decimal mark, "." or ",",
// followed by digits (digits and mark together at least one character, so a
// lone mark reads as 0); optionally "E" or "e", an optional sign and digits (no digits
// means exponent 0); any number of blanks. Nothing else. The result is the
// double nearest to the decimal value; below the smallest magnitude it is 0
// or a denormal, beyond the largest it is an OverflowError.
//
// Writing them into a record's columns is fixed_format.h's.
#ifndef TUBRAL_ENGINE_NUMBERS_H_
#define TUBRAL_ENGINE_NUMBERS_H_

#include <string>
#include <string_view>

#include "engine/numbers/decimal_form.h"
#include "engine/numbers/plain_decimals.h"

namespace tubral {

/// The text with its first foreign decimal mark replaced, as an error
/// message shows it: under "." the first "," becomes "."; under "," the
/// first "." becomes ","; under any other mark the text is unchanged.
std::string NormalizeDecimal(std::string_view text, char decimal_mark);

/// Conversion by the grammar above; `decimal_mark`, the run's mark, only
/// shapes the message. Throws ConversionError (with the text normalised)
/// or OverflowError.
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

}  // namespace tubral

#endif  // TUBRAL_ENGINE_NUMBERS_H_
