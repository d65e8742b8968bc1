#include "engine/numbers/shortest_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/numbers/digit_pairs.h"
#include "engine/numbers/powers_of_ten.h"
#include "engine/numbers/wide_integer.h"

namespace tubral {
namespace {

// Writes the decimal `digits` * 10^-places, `digits` being exactly `count`
// digits, in fixed form after `sign` (0 for none) when that form is no
// longer than the scientific one, as std::to_chars chooses for its
// shortest text. Trailing zeros after the point are left out. Returns the
// end, or null when the scientific form is shorter. `out` has room for 48
// bytes: the pieces are moved in blocks of fixed size.
char* WriteFixedIfNotLonger(char sign, uint64_t digits, int count, int places, char* out) {
  // The zeros after the point go first, in steps of 8, 4, 2 and 1.
  while (places >= 8 && digits % 100'000'000 == 0) {
    digits /= 100'000'000;
    places -= 8;
    count -= 8;
  }
  for (int step : {4, 2, 1}) {
    const uint32_t unit = step == 4 ? 10000 : step == 2 ? 100 : 10;
    if (places >= step && digits % unit == 0) {
      digits /= unit;
      places -= step;
      count -= step;
    }
  }
  char text[48] = {};
  WriteDigits(digits, count, text);
  int significant = count;
  while (significant > 1 && text[significant - 1] == '0') --significant;
  int fixed_size = places == 0 ? count : count > places ? count + 1 : places + 2;
  int exponent = count - 1 - places;
  int scientific_size =
      significant + (significant > 1 ? 1 : 0) + 2 + (exponent >= 100 || exponent <= -100 ? 3 : 2);
  if (fixed_size > scientific_size) return nullptr;
  if (sign != 0) *out++ = sign;
  const auto size = static_cast<size_t>(count);  // at most 17
  if (places == 0) {
    std::memcpy(out, text, 24);
    return out + size;
  }
  if (count > places) {
    const auto before = static_cast<size_t>(count - places);  // at most 15
    std::memcpy(out, text, 16);
    out[before] = '.';
    std::memcpy(out + before + 1, text + before, 24);
    return out + size + 1;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = count; i < places; ++i) *out++ = '0';  // at most 19
  std::memcpy(out, text, 24);
  return out + size;
}

// The number of digits before the point of `magnitude` = mantissa /
// 2^shift, which lies in [2^exponent2, 2^(exponent2 + 1)): the smallest t
// with magnitude < 10^t, one more than the estimate from the binary
// exponent when magnitude reaches 10^estimate.
int DigitsBeforePoint(double magnitude, int exponent2, uint64_t mantissa, int shift) {
  int before = ((exponent2 * 1233) >> 12) + 1;
  if (before >= 0) {
    if (magnitude >= kExactPowersOfTen[static_cast<size_t>(before)]) ++before;
  } else {
    // 10^before is no double: compared exactly, magnitude * 10^-before
    // against 1, in units of 2^-shift.
    // The product stays below 2^53 * 10^3 < 2^63, so from 2^64 on it is
    // smaller.
    uint64_t scaled = mantissa;
    for (int i = before; i < 0; ++i) scaled *= 10;
    if (shift < 64 && scaled >= uint64_t{1} << shift) ++before;
  }
  return before;
}

// ShortestDecimal's decimal of 16, else 17 digits nearest to magnitude =
// mantissa / 2^shift, which has `before` digits before the point; false
// where it cannot tell, or without 128-bit integers.
bool NearestOfSixteenOrSeventeen(uint64_t mantissa, int shift, int before, uint64_t& digits,
                                 int& count, int& places) {
  if constexpr (!kHasWideInteger) return false;
  using Wide = WideUnsigned;
  const Wide half = Wide{1} << (shift - 1);
  for (count = 16; count <= 17; ++count) {
    places = count - before;  // at most 20
    const Wide unit = kWidePowersOfTen[static_cast<size_t>(places)];
    const Wide scaled = Wide{mantissa} * unit;  // magnitude * 10^places * 2^shift
    const Wide remainder = scaled & ((Wide{1} << shift) - 1);
    if (remainder == half) return false;  // a tie: to_chars knows its rule
    digits = static_cast<uint64_t>(scaled >> shift) + (remainder > half ? 1 : 0);
    // digits * 10^-places reads back when it lies strictly within half a
    // step of the double: |digits * 2^shift - scaled| < 10^places / 2.
    const Wide at = Wide{digits} << shift;
    const Wide reach = 2 * (at >= scaled ? at - scaled : scaled - at);
    if (reach == unit) return false;  // on the interval's edge
    if (reach < unit) return digits < kPowersOfTen[static_cast<size_t>(count)] && digits % 10 != 0;
  }
  return false;
}

}  // namespace

// Why these digits: two decimals of at most 15 significant digits never
// meet in one double, so when one of them reads back as `magnitude`, no
// shorter text differs from it. Otherwise the text is the decimal of 16,
// else 17 digits nearest to `magnitude`: the rounding interval lies evenly
// around the double (except below a power of two, left to to_chars), so
// where the nearest decimal of a length falls outside it, all do.
bool ShortestDecimal(double magnitude, uint64_t& digits, int& count, int& places) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int exponent2 = static_cast<int>(bits >> 52) - 1023;  // magnitude in [2^e, 2^(e+1))
  if (exponent2 < -13 || exponent2 > 49) return false;
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  const uint64_t mantissa = (bits & kFraction) | (uint64_t{1} << 52);
  const int shift = 52 - exponent2;  // magnitude = mantissa / 2^shift
  const int before = DigitsBeforePoint(magnitude, exponent2, mantissa, shift);
  if (before < -3 || before > 15) return false;

  // Fifteen digits: the decimal, if there is one, is within 1/8 of the
  // scaled double, and the quotient of two exact doubles, rounded as
  // division rounds, is what reading that decimal gives.
  places = 15 - before;
  const double power = kExactPowersOfTen[static_cast<size_t>(places)];
  const double fifteen = magnitude * power;
  const auto nearest15 = static_cast<uint64_t>(fifteen + 0.5);
  if (nearest15 < kPowersOfTen[15] && static_cast<double>(nearest15) / power == magnitude) {
    digits = nearest15;
    count = 15;
    return true;
  }
  if ((bits & kFraction) == 0) return false;  // a power of two
  return NearestOfSixteenOrSeventeen(mantissa, shift, before, digits, count, places);
}

char* WriteDoubleText(double value, char* out) {
  if (std::isnan(value)) {
    std::memcpy(out, "nan", 3);
    return out + 3;
  }
  uint64_t digits;
  int count, places;
  if (ShortestDecimal(std::fabs(value), digits, count, places)) {
    char sign = std::signbit(value) ? '-' : 0;
    if (char* end = WriteFixedIfNotLonger(sign, digits, count, places, out)) return end;
  }
  return std::to_chars(out, out + 32, value).ptr;
}

}  // namespace tubral
