#include "engine/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tubral {
namespace {

constexpr uint64_t kTenTo17 = 100000000000000000ULL;
constexpr uint64_t kTenTo18 = 1000000000000000000ULL;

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

#if defined(__SIZEOF_INT128__)

namespace {

using uint128 = unsigned __int128;

// Powers of ten up to 10^22 as 128-bit integers (10^22 < 2^75).
constexpr uint128 PowerOfTen(int k) {
  uint128 p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

// m * 10^k / 2^shift rounded to nearest, ties to even; m < 2^53, k <= 22,
// 0 < shift < 128.
uint64_t ScaleAndRound(uint64_t m, int k, int shift) {
  static constexpr uint128 kPowers[23] = {
      PowerOfTen(0),  PowerOfTen(1),  PowerOfTen(2),  PowerOfTen(3),  PowerOfTen(4),
      PowerOfTen(5),  PowerOfTen(6),  PowerOfTen(7),  PowerOfTen(8),  PowerOfTen(9),
      PowerOfTen(10), PowerOfTen(11), PowerOfTen(12), PowerOfTen(13), PowerOfTen(14),
      PowerOfTen(15), PowerOfTen(16), PowerOfTen(17), PowerOfTen(18), PowerOfTen(19),
      PowerOfTen(20), PowerOfTen(21), PowerOfTen(22)};
  uint128 product = static_cast<uint128>(m) * kPowers[k];
  uint128 quotient = product >> shift;
  uint128 remainder = product - (quotient << shift);
  uint128 half = static_cast<uint128>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return static_cast<uint64_t>(quotient);
}

}  // namespace

DecimalDigits EighteenDigits(double value) {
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

#else

DecimalDigits EighteenDigits(double value) { return EighteenDigitsGeneral(value); }

#endif

}  // namespace tubral
