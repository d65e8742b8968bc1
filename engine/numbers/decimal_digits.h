// The first 18 significant decimal digits of a double.
#ifndef TUBRAL_ENGINE_DECIMAL_DIGITS_H_
#define TUBRAL_ENGINE_DECIMAL_DIGITS_H_

#include <cstdint>

namespace tubral {

/// The magnitude of a finite, non-zero `value` as digits * 10^(exponent - 18)
/// with 10^17 <= digits < 10^18: its exact binary value rounded to 18
/// significant digits, ties to even. `exponent` is the number of digits
/// before the decimal mark (0.5 gives 0, 1234.5 gives 4).
struct DecimalDigits {
  uint64_t digits;
  int exponent;
};
DecimalDigits EighteenDigits(double value);

/// The same by the general route (the standard library's shortest-exact
/// conversion); EighteenDigits takes it for magnitudes its exact integer
/// route does not cover. Kept apart so tests can compare both.
DecimalDigits EighteenDigitsGeneral(double value);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_DECIMAL_DIGITS_H_
