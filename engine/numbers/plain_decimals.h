// Plain decimals ("-1234.567", "0,25"), the texts that nearly every
// coordinate of a drawing is: the quick route of ParseCoordinate. Several
// implementations of the same reader, chosen at run time by what the
// processor offers; tests compare them.
#ifndef TUBRAL_ENGINE_PLAIN_DECIMALS_H_
#define TUBRAL_ENGINE_PLAIN_DECIMALS_H_

#include <span>
#include <string_view>

#include "engine/numbers/decimal_form.h"

namespace tubral {

/// Reads `text` when it is a plain decimal: an optional "-", then digits
/// with at most one decimal mark among or around them ("." or ",", whatever
/// `mark`, the run's mark, is), at least one digit, at most 19 of them
/// worth at most 2^53 as one integer, and nothing else. Sets `value` to the
/// nearest double and, unless `form` is null, describes the decimal there;
/// its text only when it is written with `mark` (or without a mark).
/// False for any other text, which is left to the full grammar; that
/// grammar reads every plain decimal to the same double.
using PlainDecimalReader = bool (*)(std::string_view text, char mark, double& value,
                                    DecimalForm* form);

struct PlainDecimalReaders {
  const char* name;
  PlainDecimalReader read;
};

/// Digit by digit, for any processor.
bool ReadPlainDecimalPortable(std::string_view text, char mark, double& value, DecimalForm* form);

/// Every implementation this processor can run, the portable one first.
std::span<const PlainDecimalReaders> AvailablePlainDecimalReaders();

/// The fastest implementation this processor can run.
PlainDecimalReader BestPlainDecimalReader();

/// BestPlainDecimalReader, found on the first call: the one ParseCoordinate
/// reads with.
inline PlainDecimalReader ChosenPlainDecimalReader() {
  static const PlainDecimalReader reader = BestPlainDecimalReader();
  return reader;
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_PLAIN_DECIMALS_H_
