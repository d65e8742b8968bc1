// The quick route of a coordinate's field: a value that comes as a double
// only (a binary drawing's), scaled by 10^D and rounded in floating point,
// its digits laid out in two words. Inline, as it runs for nearly every
// value of such a drawing and a call would cost a fifth of it.
//
// It gives FormatFixed's bytes: |value| * 10^D, computed as a double p,
// errs by at most p * 2^-53, which below 2^44 is under 2^-9; the 18-digit
// rounding moves the cut by at most half of 10^-4, as at most 14 digits are
// kept. So when p lies more than 2^-8 away from a half, the exact product
// rounds to the same integer as p.
#ifndef TUBRAL_ENGINE_SCALED_FIELD_H_
#define TUBRAL_ENGINE_SCALED_FIELD_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/numbers/digit_pairs.h"
#include "engine/numbers/powers_of_ten.h"

namespace tubral {

namespace scaled_field {

inline constexpr uint64_t kZeros = 0x3030303030303030;   // "00000000"
inline constexpr uint64_t kBlanks = 0x2020202020202020;  // eight blanks

/// The eight digits of n (below 10^8), leading zeros included, as the bytes
/// of a little-endian word: the first digit in the lowest byte. All eight
/// are worked out side by side in one word, in lanes that split in two
/// twice: 4-digit halves, 2-digit quarters, then digits. Each multiplication
/// by 10486 / 2^20 or 103 / 2^10 divides its lanes by 100 or 10, exactly for
/// the lanes' values, which stay below 10^4 and 10^2.
inline uint64_t EightDigitsWord(uint32_t n) {
  const uint64_t halves = n / 10000 | uint64_t{n % 10000} << 32;
  const uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007F;
  const uint64_t quarters = hundreds | (halves - hundreds * 100) << 16;
  const uint64_t tens = (quarters * 103 >> 10) & 0x000F000F000F000F;
  return (tens | (quarters - tens * 10) << 8) | kZeros;
}

/// EightDigitsWord for n below 100, the usual first half of a coordinate.
inline uint64_t EightDigitsWordOfSmall(uint32_t n) {
  uint16_t pair;
  std::memcpy(&pair, kDigitPairs + 2 * n, 2);
  return (kZeros & 0x0000FFFFFFFFFFFF) | uint64_t{pair} << 48;
}

/// What a field's leading blanks take of its two words: `blank_first` and
/// `blank_second` mark the bytes that become blanks, `minus_first` and
/// `minus_second` turn the last of them into a minus when XORed in.
struct Leading {
  uint64_t blank_first, blank_second, minus_first, minus_second;
};

/// The byte masks of 0 to 15 bytes of the 16 (`count` < 8: the low bytes
/// of the first word only).
constexpr uint64_t LowBytes(int count) {
  return count <= 0 ? 0 : count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
}

/// Leading for 0 to 15 leading bytes, worked out once.
inline constexpr auto kLeading = [] {
  std::array<Leading, 16> table{};
  constexpr uint64_t kMinus = '-' ^ ' ';
  for (int n = 0; n < 16; ++n) {
    table[n].blank_first = LowBytes(n);
    table[n].blank_second = LowBytes(n - 8);
    table[n].minus_first = n >= 1 && n <= 8 ? kMinus << (8 * (n - 1)) : 0;
    table[n].minus_second = n >= 9 ? kMinus << (8 * (n - 9)) : 0;
  }
  return table;
}();

}  // namespace scaled_field

/// A coordinate's field of 16 bytes in two little-endian words: bytes 0..7
/// in `first`, 8..15 in `second`; the text, `size` bytes, stands at its end.
struct ScaledField {
  uint64_t first = 0, second = 0;
  size_t size = 0;  // 0: the quick route does not take the value
};

/// FormatFixedInField(value, precision, places, decimal_mark, 16, ...) for
/// a value it takes: |value| * 10^places in [10^places, 2^44), clearly away
/// from a half, and 1 to 6 places; its text always fits in the 16 bytes.
/// Otherwise a field of size 0. Little-endian machines with double
/// arithmetic only (FLT_EVAL_METHOD 0).
inline ScaledField ScaleToField16(double value, int precision, int places, char decimal_mark) {
  using namespace scaled_field;
  if constexpr (std::endian::native != std::endian::little) return {};
  // The rounding below needs each operation rounded to a double: not so where
  // the compiler keeps more precision (x87).
  if constexpr (FLT_EVAL_METHOD != 0) return {};
  if (places < 1 || places > 6) return {};
  const double scale = kExactPowersOfTen[static_cast<size_t>(places)];
  const double p = std::fabs(value) * scale;
  if (!(p >= scale && p < 0x1p44)) return {};
  // Adding 2^52 rounds p to an integer (to even at a half, which is refused
  // below) that then stands in the low bits: no conversion instructions.
  const double shifted = p + 0x1p52;
  const uint64_t q = std::bit_cast<uint64_t>(shifted) - std::bit_cast<uint64_t>(0x1p52);
  const double off = p - (shifted - 0x1p52);
  if (off >= 0.5 - 0x1p-8 || off <= -(0.5 - 0x1p-8)) return {};

  // The 16 digits of q; its digit count from the zeros before the first
  // other digit (q has at least two digits, as q >= 10^places).
  const uint32_t upper = static_cast<uint32_t>(q / 100'000'000);
  const uint64_t high = upper < 100 ? EightDigitsWordOfSmall(upper) : EightDigitsWord(upper);
  const uint64_t low = EightDigitsWord(static_cast<uint32_t>(q % 100'000'000));
  const int count = high != kZeros ? 16 - (std::countr_zero(high ^ kZeros) >> 3)
                                   : 8 - (std::countr_zero(low ^ kZeros) >> 3);
  if (count > std::clamp(precision, 2, 18)) return {};
  const bool negative = value < 0;
  // Below 2^44 q has at most 14 digits, so the text, with its mark and a
  // minus, always fits: at least one blank leads.
  const int leading = 15 - count;  // blanks (and the sign) before the digits

  // The field is the 16 digits moved one byte left, with the mark put in
  // before the last `places` digits and blanks over the leading zeros.
  ScaledField field;
  const int before_mark = 7 - places;  // of field bytes 8..15
  const uint64_t ahead_of_mark = LowBytes(before_mark);
  field.first = high >> 8 | low << 56;  // field bytes 0..7: digits 1..8
  field.second = (low >> 8 & ahead_of_mark) |
                 uint64_t{static_cast<unsigned char>(decimal_mark)} << (8 * before_mark) |
                 (low & ~LowBytes(before_mark + 1));
  const Leading& blanks = kLeading[leading];
  const uint64_t minus = negative ? ~uint64_t{0} : 0;
  field.first = ((field.first & ~blanks.blank_first) | (kBlanks & blanks.blank_first)) ^
                (blanks.minus_first & minus);
  field.second = ((field.second & ~blanks.blank_second) | (kBlanks & blanks.blank_second)) ^
                 (blanks.minus_second & minus);
  field.size = static_cast<size_t>(count + 1 + (negative ? 1 : 0));
  return field;
}

/// Writes the field's 16 bytes at `out`.
inline void StoreField(const ScaledField& field, char* out) {
  std::memcpy(out, &field.first, 8);
  std::memcpy(out + 8, &field.second, 8);
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_SCALED_FIELD_H_
