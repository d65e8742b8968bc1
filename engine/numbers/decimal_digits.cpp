#include "engine/numbers/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/numbers/powers_of_ten.h"
#include "engine/numbers/wide_integer.h"

namespace tubral {
namespace {

constexpr uint64_t kTenTo17 = kPowersOfTen[17];
constexpr uint64_t kTenTo18 = kPowersOfTen[18];

}  // namespace

DecimalDigits EighteenDigitsGeneral(double value) {
  // "d.ddddddddddddddddde+XXX": 18 significant digits, rounded exactly.
  char text[40];
  auto result = std::to_chars(text, text + sizeof text, std::fabs(value),
                              std::chars_format::scientific, 17);
  DecimalDigits out{0, 0};
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') out.digits = out.digits * 10 + static_cast<uint64_t>(*p - '0');
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
  out.exponent = exponent + 1;
  return out;
}

namespace {

// m * 10^k / 2^shift rounded to nearest, ties to even; m < 2^53, k <= 22,
// 0 < shift < 128.
uint64_t ScaleAndRound(uint64_t m, int k, int shift) {
  WideUnsigned product =
      static_cast<WideUnsigned>(m) * kWidePowersOfTen[static_cast<size_t>(k)];
  WideUnsigned quotient = product >> shift;
  WideUnsigned remainder = product - (quotient << shift);
  WideUnsigned half = static_cast<WideUnsigned>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return static_cast<uint64_t>(quotient);
}

}  // namespace

DecimalDigits EighteenDigits(double value) {
  // The exact route needs the 128-bit product.
  if constexpr (!kHasWideInteger) return EighteenDigitsGeneral(value);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((1ULL << 52) - 1);
  // Exact integers from 2^52 up, values below 1e-5 and denormals take the
  // general route; everything else fits the 128-bit product.
  if (biased == 0 || biased >= 1075 || biased < 1023 - 17) return EighteenDigitsGeneral(value);
  mantissa |= 1ULL << 52;
  int binary_exponent = biased - 1023;          // value in [2^b, 2^(b+1))
  int shift = 52 - binary_exponent;             // value = mantissa / 2^shift
  int decimal_floor = (binary_exponent * 78913) >> 18;  // floor(b*log10(2))
  // floor(log10(value)) is decimal_floor or one more.
  for (int e = decimal_floor; e <= decimal_floor + 1; ++e) {
    int k = 17 - e;
    if (k > 22 || k < 0) break;
    uint64_t digits = ScaleAndRound(mantissa, k, shift);
    // Exactly 10^18: either the guess was right and the value rounds up to
    // the next power of ten, or the guess was one too small and the value
    // lies within half a unit above that power; both give the same digits.
    if (digits == kTenTo18) return {kTenTo17, e + 2};
    if (digits < kTenTo18) return {digits, e + 1};
  }
  return EighteenDigitsGeneral(value);
}

}  // namespace tubral
