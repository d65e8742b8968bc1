#include "engine/numbers/fixed_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/read/byte_strings.h"
#include "engine/numbers/decimal_digits.h"
#include "engine/numbers/digit_pairs.h"
#include "engine/numbers/powers_of_ten.h"
#include "engine/numbers/scaled_field.h"
#include "engine/numbers/wide_integer.h"

namespace tubral {
namespace {

// v / 10^n for n in 0..18. The divisor is known only at run time; the
// switch turns each case into a multiplication instead of a slow divide.
uint64_t DivideByPowerOfTen(uint64_t v, int n) {
  switch (n) {
    case 0: return v;
    case 1: return v / kPowersOfTen[1];
    case 2: return v / kPowersOfTen[2];
    case 3: return v / kPowersOfTen[3];
    case 4: return v / kPowersOfTen[4];
    case 5: return v / kPowersOfTen[5];
    case 6: return v / kPowersOfTen[6];
    case 7: return v / kPowersOfTen[7];
    case 8: return v / kPowersOfTen[8];
    case 9: return v / kPowersOfTen[9];
    case 10: return v / kPowersOfTen[10];
    case 11: return v / kPowersOfTen[11];
    case 12: return v / kPowersOfTen[12];
    case 13: return v / kPowersOfTen[13];
    case 14: return v / kPowersOfTen[14];
    case 15: return v / kPowersOfTen[15];
    case 16: return v / kPowersOfTen[16];
    case 17: return v / kPowersOfTen[17];
    default: return v / kPowersOfTen[18];
  }
}

// Writes `count` bytes of '0'.
char* WriteZeros(int count, char* p) {
  if (count <= 0) return p;
  std::memset(p, '0', static_cast<size_t>(count));
  return p + count;
}

// Zero with `places` places, without a sign.
char* WriteZero(int places, char decimal_mark, char* p) {
  *p++ = '0';
  if (places == 0) return p;
  *p++ = decimal_mark;
  return WriteZeros(places, p);
}

// The fixed form of `count` digits, the first worth 10^(exponent - 1), with
// exactly `places` places: the digits cover at least the integer part
// (count >= exponent), zeros stand before and after them as needed.
char* WriteFixedForm(const char* digits, int count, int exponent, int places, char decimal_mark,
                     char* p) {
  if (exponent <= 0) {
    *p++ = '0';
    if (places > 0) {
      *p++ = decimal_mark;
      int leading = std::min(-exponent, places);
      p = WriteZeros(leading, p);
      int shown = std::min(count, places - leading);
      std::memcpy(p, digits, static_cast<size_t>(shown));
      p = WriteZeros(places - leading - shown, p + shown);
    }
    return p;
  }
  std::memcpy(p, digits, static_cast<size_t>(exponent));
  p += exponent;
  if (places > 0) {
    *p++ = decimal_mark;
    int shown = std::min(count - exponent, places);
    std::memcpy(p, digits + exponent, static_cast<size_t>(shown));
    p = WriteZeros(places - shown, p + shown);
  }
  return p;
}

// Route 4: the common case by exact integer arithmetic, without the 18
// digits, a magnitude in [1, 2^53) whose integer digits and places fit the
// precision. |value| = m / 2^s, so value * 10^D = q + r / 2^s exactly. The
// 18-digit rounding keeps t = 18 - E - D digits beyond the cut; the first of
// them is 5 or more exactly when r * 10^t / 2^s, rounded to even, reaches
// 5 * 10^(t-1). Gives the kept digits as one integer and E, the number of
// integer digits; false when the value is not such a case (below 1, from
// 2^53 up, too many digits for the precision, or a carry into a new digit).
bool CommonDigits(double value, int precision, int places, uint64_t& digits, int& e) {
  if constexpr (!kHasWideInteger) return false;  // the general route does it all
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased < 1023 || biased > 1023 + 52) return false;
  uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  int s = 52 - (biased - 1023);
  uint64_t integer = m >> s;
  // The digit count from the bit length: log10(2) is about 1233 / 4096.
  int guess = ((64 - std::countl_zero(integer)) * 1233) >> 12;
  e = guess + (integer >= kPowersOfTen[guess] ? 1 : 0);
  int kept = e + places;
  if (kept > std::clamp(precision, 2, 18)) return false;
  int t = 18 - kept;
  WideUnsigned n = static_cast<WideUnsigned>(m) * kPowersOfTen[places];
  uint64_t q = static_cast<uint64_t>(n >> s);
  WideUnsigned r = n - (static_cast<WideUnsigned>(q) << s);
  WideUnsigned unit = static_cast<WideUnsigned>(1) << s;
  bool up;
  if (t == 0) {
    up = 2 * r > unit || (2 * r == unit && (q & 1) != 0);
  } else {
    // Both sides cannot be equal: that would need 5^t to divide 2^s.
    up = 2 * r * kPowersOfTen[t] > (kPowersOfTen[t] - 1) * unit;
  }
  q += up ? 1 : 0;
  if (q == kPowersOfTen[kept]) return false;
  digits = q;
  return true;
}

// The fixed form of CommonDigits' result, `size` bytes long, at p: the
// digits from the last one backwards, the decimal mark put in on the way.
void WriteCommonForm(bool negative, uint64_t digits, int e, int places, char decimal_mark,
                     size_t size, char* p) {
  if (negative) *p = '-';
  char* q = p + size;
  int i = places;
  for (; i >= 2; i -= 2) {
    q -= 2;
    std::memcpy(q, kDigitPairs + 2 * (digits % 100), 2);
    digits /= 100;
  }
  if (i == 1) {
    *--q = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (places > 0) *--q = decimal_mark;
  for (i = e; i >= 2; i -= 2) {
    q -= 2;
    std::memcpy(q, kDigitPairs + 2 * (digits % 100), 2);
    digits /= 100;
  }
  if (i == 1) *--q = static_cast<char>('0' + digits);
}

size_t CommonFormSize(bool negative, int e, int places) {
  return static_cast<size_t>((negative ? 1 : 0) + e + (places > 0 ? places + 1 : 0));
}


// The number of decimal digits of n > 0.
int DigitCount(uint64_t n) {
  int guess = ((64 - std::countl_zero(n)) * 1233) >> 12;
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

// Route 2: the value of `form` times 10^places, rounded as FormatFixed
// rounds the double it describes, and the number of digits written before
// the mark (at least 1). False when the decimal alone cannot tell: the kept
// digits would come within three of the 18 the double is rounded to, or go
// beyond the precision; a dropped part of exactly one half, which the double
// may lie on either side of; a carry into a new digit; or no digit kept. A
// decimal of at most 15 significant digits lies so close to its double that
// these are the only cases where the two can round apart.
bool ScaleDecimalForm(const DecimalForm& form, int precision, int places, uint64_t& scaled,
                      int& integer_digits) {
  if (form.digits == 0) {
    scaled = 0;
    integer_digits = 1;
    return true;
  }
  int e = DigitCount(form.digits) - form.places;
  int kept = e + places;
  if (kept < 1 || kept > std::min(std::clamp(precision, 2, 18), 15)) return false;
  if (form.places <= places) {
    scaled = form.digits * kPowersOfTen[places - form.places];
  } else {
    int cut = form.places - places;
    uint64_t quotient = DivideByPowerOfTen(form.digits, cut);
    uint64_t remainder = form.digits - quotient * kPowersOfTen[cut];
    uint64_t half = kPowersOfTen[cut] / 2;
    if (remainder == half) return false;
    if (remainder > half && ++quotient == kPowersOfTen[kept]) return false;
    scaled = quotient;
  }
  integer_digits = std::max(e, 1);
  return true;
}

}  // namespace

size_t FormatFixed(double value, int precision, int places, char decimal_mark, char* out) {
  places = std::clamp(places, 0, 6);
  uint64_t digits;
  int e;
  if (CommonDigits(value, precision, places, digits, e)) {
    size_t size = CommonFormSize(value < 0, e, places);
    WriteCommonForm(value < 0, digits, e, places, decimal_mark, size, out);
    return size;
  }
  return FormatFixedGeneral(value, precision, places, decimal_mark, out);
}

size_t FormatFixedInField(double value, int precision, int places, char decimal_mark,
                          size_t width, char* out) {
  places = std::clamp(places, 0, 6);
  uint64_t digits;
  int e;
  // Route 3 gives the last 16 bytes of the field; blanks go before them.
  if (const ScaledField field = ScaleToField16(value, precision, places, decimal_mark);
      field.size != 0 && field.size <= width) {
    if (width >= 16) {
      for (size_t i = 0; i + 16 < width; i += 8) std::memcpy(out + i, "        ", 8);
      StoreField(field, out + width - 16);
    } else {
      char last16[16];
      StoreField(field, last16);
      std::memcpy(out, last16 + 16 - width, width);
    }
    return field.size;
  }
  // Blanks over the whole field, eight at a time; the text goes over them.
  for (size_t i = 0; i < width; i += 8) std::memcpy(out + i, "        ", 8);
  if (CommonDigits(value, precision, places, digits, e)) {
    size_t size = CommonFormSize(value < 0, e, places);
    size_t start = size < width ? width - size : 0;
    WriteCommonForm(value < 0, digits, e, places, decimal_mark, size, out + start);
    return size;
  }
  char text[kMaxFormattedSize];
  size_t size = FormatFixedGeneral(value, precision, places, decimal_mark, text);
  std::memcpy(out + (size < width ? width - size : 0), text, size);
  return size;
}

size_t FormatFixedInField(double value, const DecimalForm& form, int precision, int places,
                          char decimal_mark, size_t width, char* out) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  places = std::clamp(places, 0, 6);
  if (form.places < 0 || form.value_bits != bits) {
    return FormatFixedInField(value, precision, places, decimal_mark, width, out);
  }
  // The text read is the text to write when it has these places in this
  // mark and its digits fit the precision (a form has at most 15, which
  // any precision of 15 or more takes).
  if (FormTextHasPlaces(form, bits, places, decimal_mark) &&
      (precision >= 15 || DigitCount(form.digits) <= std::max(precision, 2))) {
    for (size_t i = 0; i < width; i += 8) std::memcpy(out + i, "        ", 8);
    size_t size = form.size;
    CopyBytes(out + (size < width ? width - size : 0), form.text, size);
    return size;
  }
  uint64_t scaled;
  int integer_digits;
  if (!ScaleDecimalForm(form, precision, places, scaled, integer_digits)) {
    return FormatFixedInField(value, precision, places, decimal_mark, width, out);
  }
  for (size_t i = 0; i < width; i += 8) std::memcpy(out + i, "        ", 8);
  bool negative = form.negative && form.digits != 0;
  size_t size = CommonFormSize(negative, integer_digits, places);
  WriteCommonForm(negative, scaled, integer_digits, places, decimal_mark, size,
                  out + (size < width ? width - size : 0));
  return size;
}

size_t FormatFixedGeneral(double value, int precision, int places, char decimal_mark, char* out) {
  char* p = out;
  places = std::clamp(places, 0, 6);
  if (value == 0) return static_cast<size_t>(WriteZero(places, decimal_mark, p) - out);
  if (!std::isfinite(value)) {
    // Not reachable from a drawing (conversion refuses it); written plainly.
    const char* text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    while (*text != '\0') *p++ = *text++;
    return static_cast<size_t>(p - out);
  }
  int precision_used = std::clamp(precision, 2, 18);
  DecimalDigits d = EighteenDigits(value);
  int exponent = d.exponent;
  int kept = std::min(exponent + places, precision_used);
  if (kept < 0) return static_cast<size_t>(WriteZero(places, decimal_mark, p) - out);

  // Cut the 18 digits to `kept`, rounding half up on the first dropped digit.
  int dropped = 18 - kept;
  uint64_t digits = d.digits;
  if (dropped > 0) {
    uint64_t with_first_dropped = DivideByPowerOfTen(d.digits, dropped - 1);
    digits = with_first_dropped / 10;
    if (with_first_dropped % 10 >= 5) ++digits;
  }
  int count = kept;  // digits has `count` digits, the first worth 10^(exponent-1)
  if (digits == kPowersOfTen[kept]) {
    ++count;
    ++exponent;
  }
  char text[20];
  WriteDigits(digits, count, text);

  if (value < 0) *p++ = '-';
  if (exponent > precision_used) {
    int last = count;
    while (last > 1 && text[last - 1] == '0') --last;
    *p++ = text[0];
    if (last > 1) {
      *p++ = decimal_mark;
      for (int i = 1; i < last; ++i) *p++ = text[i];
    }
    *p++ = 'E';
    p = std::to_chars(p, out + kMaxFormattedSize, exponent - 1).ptr;
    return static_cast<size_t>(p - out);
  }
  p = WriteFixedForm(text, count, exponent, places, decimal_mark, p);
  return static_cast<size_t>(p - out);
}

std::string FormatFixed(double value, int precision, int places, char decimal_mark) {
  char text[kMaxFormattedSize];
  return std::string(text, FormatFixed(value, precision, places, decimal_mark, text));
}

}  // namespace tubral
