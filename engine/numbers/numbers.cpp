#include "engine/numbers/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/numbers/decimal_mark.h"
#include "engine/errors.h"
#include "engine/numbers/plain_decimals.h"
#include "engine/numbers/powers_of_ten.h"

namespace tubral {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The pieces of an accepted number.
struct NumberParts {
  bool negative = false;
  size_t int_begin = 0, int_end = 0;    // digits before the mark
  size_t frac_begin = 0, frac_end = 0;  // digits after it
  int64_t exponent = 0;                 // saturated far beyond any double
  // All the digits as one integer, exact while there are at most 19 of
  // them (leading zeros included); past that it wraps and is not used.
  uint64_t mantissa = 0;
};

// Reads digits from text[i] on, adding them to the mantissa; returns the
// index of the first non-digit.
size_t TakeDigits(std::string_view text, size_t i, NumberParts& parts) {
  uint64_t mantissa = parts.mantissa;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  parts.mantissa = mantissa;
  return i;
}

// Reads the grammar in one pass over the text as it stands. The first "."
// or "," counts as the decimal mark, which is what normalising would make
// of it under either: any later one is invalid in either reading.
bool SplitNumber(std::string_view text, NumberParts& parts) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
  parts.int_begin = i;
  i = TakeDigits(text, i, parts);
  parts.int_end = parts.frac_begin = parts.frac_end = i;
  // Only blanks, a sign and digits lie before this point, so a mark here is
  // the first one.
  bool has_mark = i < n && (text[i] == '.' || text[i] == ',');
  if (has_mark) {
    parts.frac_begin = ++i;
    i = TakeDigits(text, i, parts);
    parts.frac_end = i;
  }
  if (parts.int_end == parts.int_begin && !has_mark) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    constexpr int64_t kSaturation = int64_t{1} << 50;
    for (; i < n && IsDigit(text[i]); ++i) {
      parts.exponent = std::min(parts.exponent * 10 + (text[i] - '0'), kSaturation);
    }
    if (exponent_negative) parts.exponent = -parts.exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  return i == n;
}

// Decimal exponent of the first non-zero digit (1 for "5", 0 for ".5",
// -1 for ".05"); false when all digits are zero.
bool LeadingExponent(std::string_view text, const NumberParts& parts, int64_t& lead) {
  for (size_t i = parts.int_begin; i < parts.int_end; ++i) {
    if (text[i] != '0') {
      lead = static_cast<int64_t>(parts.int_end - i);
      return true;
    }
  }
  for (size_t i = parts.frac_begin; i < parts.frac_end; ++i) {
    if (text[i] != '0') {
      lead = -static_cast<int64_t>(i - parts.frac_begin);
      return true;
    }
  }
  return false;
}

// The exact route for the numbers drawings write: an integer of at most
// 2^53 and a power of ten of at most 10^22 are both exact doubles, so one
// multiplication or division rounds correctly. That takes in most of the
// 16-digit numbers CAD programs write, too.
bool ConvertShort(const NumberParts& parts, double& value) {
  if (parts.int_end - parts.int_begin + parts.frac_end - parts.frac_begin > 19) return false;
  if (parts.mantissa > (uint64_t{1} << 53)) return false;
  int64_t scale = parts.exponent - static_cast<int64_t>(parts.frac_end - parts.frac_begin);
  if (scale < -22 || scale > 22) return false;
  auto m = static_cast<double>(parts.mantissa);
  value = scale >= 0 ? m * kExactPowersOfTen[static_cast<size_t>(scale)]
                     : m / kExactPowersOfTen[static_cast<size_t>(-scale)];
  if (parts.negative) value = -value;
  return true;
}

// Converts the accepted digits with the standard library's exact
// conversion. Values far outside the double range are decided here, so the
// exponent handed on stays small.
double ConvertParts(std::string_view text, const NumberParts& parts) {
  int64_t lead = 0;
  if (!LeadingExponent(text, parts, lead)) return parts.negative ? -0.0 : 0.0;
  int64_t magnitude = lead + parts.exponent;  // value lies in [10^(m-1), 10^m)
  if (magnitude > 310) throw OverflowError();
  if (magnitude < -330) return parts.negative ? -0.0 : 0.0;

  size_t int_len = parts.int_end - parts.int_begin;
  size_t frac_len = parts.frac_end - parts.frac_begin;
  size_t needed = int_len + frac_len + 24;
  char small[128];
  std::string large;
  char* buffer = small;
  if (needed > sizeof small) {
    large.resize(needed);
    buffer = large.data();
  }
  char* p = buffer;
  if (int_len == 0) *p++ = '0';
  for (size_t i = parts.int_begin; i < parts.int_end; ++i) *p++ = text[i];
  *p++ = '.';
  for (size_t i = parts.frac_begin; i < parts.frac_end; ++i) *p++ = text[i];
  if (frac_len == 0) *p++ = '0';
  *p++ = 'e';
  p = std::to_chars(p, buffer + needed, parts.exponent).ptr;

  double value = 0;
  auto result = std::from_chars(buffer, p, value);
  if (result.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) throw OverflowError();
    value = 0;
  }
  return parts.negative ? -value : value;
}

}  // namespace

std::string NormalizeDecimal(std::string_view text, char decimal_mark) {
  std::string out(text);
  char foreign = ForeignMark(decimal_mark);
  size_t at = foreign == '\0' ? std::string_view::npos : out.find(foreign);
  if (at != std::string_view::npos) out[at] = decimal_mark;
  return out;
}

double ParseCoordinate(std::string_view text, char decimal_mark) {
  double plain;
  if (ChosenPlainDecimalReader()(text, decimal_mark, plain, nullptr)) return plain;
  NumberParts parts;
  if (!SplitNumber(text, parts)) {
    throw ConversionError(NormalizeDecimal(text, decimal_mark));
  }
  double value;
  if (ConvertShort(parts, value)) return value;
  return ConvertParts(text, parts);
}

double ParseCoordinateNotPlain(std::string_view text, char decimal_mark, DecimalForm& form) {
  form.places = -1;
  return ParseCoordinate(text, decimal_mark);
}

}  // namespace tubral
