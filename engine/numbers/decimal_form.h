// What a coordinate's text said of its value, kept beside the value.
#ifndef TUBRAL_ENGINE_DECIMAL_FORM_H_
#define TUBRAL_ENGINE_DECIMAL_FORM_H_

#include <cstdint>

namespace tubral {

/// A double read from a short decimal text, with that decimal: the value
/// is the double nearest to digits * 10^-places. With at most 15
/// significant digits the decimal lies so close to its double that both
/// round alike to the places of a record, so formatting takes the digits
/// from here instead of working out the double's own; where they could
/// round apart (FormatFixedInField knows where), it takes the double's.
struct DecimalForm {
  uint64_t value_bits = 0;  // the double this form describes
  uint64_t digits = 0;      // below 10^15
  int places = -1;          // digits after the mark; -1 when no form is known
  bool negative = false;
  // The text as it was read, when it is already written the way FormatFixed
  // writes `places` places under the run's mark ("1234.500", "-0.25", "7");
  // size 0 otherwise.
  uint8_t size = 0;
  char text[18] = {};
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_DECIMAL_FORM_H_
