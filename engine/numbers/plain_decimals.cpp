#include "engine/numbers/plain_decimals.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/read/byte_strings.h"
#include "engine/read/cpu_features.h"
#include "engine/numbers/powers_of_ten.h"

#if defined(TUBRAL_X86_VARIANTS)
#include <immintrin.h>
#endif

namespace tubral {
namespace {

// A form keeps at most 15 significant digits (see DecimalForm).
constexpr uint64_t kFormDigitsLimit = kPowersOfTen[15];
constexpr uint64_t kExactIntegerLimit = uint64_t{1} << 53;

// What a reader found in an accepted text.
struct PlainDecimal {
  bool negative;
  uint64_t mantissa;   // all the digits as one integer
  int places;          // digits behind the mark
  int integer_digits;  // digits before it (all of them without a mark)
  int mark_at;         // where the mark stands in the text; -1 without one
};

// The value of an accepted text and, unless `form` is null, its form but
// for the text itself; alike for every reader. True when the text is to be
// kept as the formatted one: the reader copies it to form->text, each in
// its own way. The sign goes on before the division (the result is the
// same), so that nothing waits for the division but its own store.
inline bool Describe(std::string_view text, char mark, const PlainDecimal& d, double& value,
                     DecimalForm* form) {
  double signed_mantissa = static_cast<double>(d.mantissa);
  if (d.negative) signed_mantissa = -signed_mantissa;
  value = signed_mantissa / kExactPowersOfTen[static_cast<size_t>(d.places)];
  if (form == nullptr) return false;
  std::memcpy(&form->value_bits, &value, sizeof value);
  const bool described = d.mantissa < kFormDigitsLimit;
  form->places = described ? d.places : -1;
  form->digits = d.mantissa;
  form->negative = d.negative;
  // Written as FormatFixed writes it: one integer digit at least, no
  // leading zero before another digit, the run's own mark and only with
  // places behind it, no minus sign on zero.
  const bool as_formatted =
      described && d.integer_digits >= 1 &&
      (d.integer_digits == 1 || text[d.negative ? 1 : 0] != '0') &&
      (d.mark_at < 0 || (d.places > 0 && text[static_cast<size_t>(d.mark_at)] == mark)) &&
      !(d.negative && d.mantissa == 0) && text.size() <= sizeof form->text;
  form->size = as_formatted ? static_cast<uint8_t>(text.size()) : 0;
  return as_formatted;
}

#if defined(TUBRAL_X86_VARIANTS)

// The n bytes at s (1 <= n <= 16) in the first n lanes, loaded without
// touching a byte outside the text: two overlapping loads cover every
// length. The lanes behind them hold whatever the loads brought.
__attribute__((target("ssse3"))) inline __m128i LoadShort(const char* s, size_t n) {
  uint64_t low, high = 0;
  if (n >= 8) {
    std::memcpy(&low, s, 8);
    std::memcpy(&high, s + n - 8, 8);
    high >>= (8 * (16 - n)) & 63;  // 8 bytes: the same bytes again, behind the text
  } else if (n >= 4) {
    uint32_t first, last;
    std::memcpy(&first, s, 4);
    std::memcpy(&last, s + n - 4, 4);
    low = first | uint64_t{last} << 8 * (n - 4);
  } else {
    auto byte = [s](size_t i) { return uint64_t{static_cast<uint8_t>(s[i])} << 8 * i; };
    low = byte(0) | byte(n / 2) | byte(n - 1);
  }
  return _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(low));
}

// The lanes that hold a decimal mark: "." and "," at once (they differ in
// one bit), whatever the run's mark.
__attribute__((target("ssse3"))) inline uint32_t MarkLanes(__m128i bytes) {
  const __m128i found =
      _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(2)), _mm_set1_epi8('.'));
  return static_cast<uint32_t>(_mm_movemask_epi8(found));
}

// All lanes at once: which bytes are digits and which marks, then the mark
// taken out and the digits moved to the right end by two byte shuffles, and
// the 16 lanes (leading zeros in front) turned into one integer by three
// multiply-adds. No branch depends on where the mark stands or how many
// digits there are, which a drawing's coordinates vary all the time.
__attribute__((target("ssse3"))) bool ReadPlainDecimalSsse3(std::string_view text, char mark,
                                                           double& value, DecimalForm* form) {
  const size_t size = text.size();
  if (size - 1 >= 16) return ReadPlainDecimalPortable(text, mark, value, form);
  const char* s = text.data();
  const __m128i bytes = LoadShort(s, size);
  const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  auto digit_lanes = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits)));
  const bool negative = s[0] == '-';
  const uint32_t body = ((uint32_t{1} << size) - 1) & ~uint32_t{negative};
  const uint32_t marks = MarkLanes(bytes) & body;
  if (((digit_lanes | marks) & body) != body || (marks & (marks - 1)) != 0) return false;
  const bool has_mark = marks != 0;
  const int end = static_cast<int>(size) - (has_mark ? 1 : 0);  // of the digits, without the mark
  const int count = end - (negative ? 1 : 0);
  if (count == 0) return false;
  const int mark_at = std::countr_zero(marks | 0x10000u);  // 16 without a mark

  // kRamp + k: 0 in the first 16 - k lanes, 0xFF from there on.
  // kShift + k: lane i takes byte i - (16 - k), none (0x80) when that is below 0.
  alignas(16) static constexpr signed char kRamp[32] = {
      0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  alignas(16) static constexpr signed char kShift[32] = {
      -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
      -128, 0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,
      14,   15};
  auto lanes = [](const signed char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  };
  const __m128i index = lanes(kShift + 16);
  // Lanes from the mark on take the byte behind them.
  __m128i packed = _mm_shuffle_epi8(digits, _mm_sub_epi8(index, lanes(kRamp + 16 - mark_at)));
  // The digits to the last `count` lanes, the sign and the rest cleared.
  __m128i aligned = _mm_and_si128(_mm_shuffle_epi8(packed, lanes(kShift + end)), lanes(kRamp + count));
  __m128i pairs = _mm_maddubs_epi16(aligned, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10,
                                                           1, 10, 1, 10, 1));
  __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                  _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  uint64_t high = static_cast<uint32_t>(_mm_cvtsi128_si32(eights));
  uint64_t low = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  uint64_t mantissa = high * 100000000 + low;
  if (mantissa > kExactIntegerLimit) return false;
  const PlainDecimal d{negative, mantissa, has_mark ? static_cast<int>(size) - 1 - mark_at : 0,
                       has_mark ? mark_at - (negative ? 1 : 0) : count, has_mark ? mark_at : -1};
  if (Describe(text, mark, d, value, form)) {
    // The whole text at once (the form has room for 16 bytes); the lanes
    // behind it do not count.
    static_assert(sizeof form->text >= 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(form->text), bytes);
  }
  return true;
}

#endif

}  // namespace

// Two tight loops, the digits before the mark and those after it.
bool ReadPlainDecimalPortable(std::string_view text, char mark, double& value,
                              DecimalForm* form) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = p < end && *p == '-';
  if (negative) ++p;
  const char* first = p;
  uint64_t mantissa = 0;
  unsigned digit;
  while (p < end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
    mantissa = mantissa * 10 + digit;
    ++p;
  }
  auto digits = static_cast<int>(p - first);
  int before_mark = -1;
  if (p < end) {
    if (*p != '.' && *p != ',') return false;
    const char* after_mark = ++p;
    while (p < end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
      mantissa = mantissa * 10 + digit;
      ++p;
    }
    if (p != end) return false;
    before_mark = digits;
    digits += static_cast<int>(p - after_mark);
  }
  if (digits == 0 || digits > 19 || mantissa > kExactIntegerLimit) return false;
  PlainDecimal d{negative, mantissa, before_mark < 0 ? 0 : digits - before_mark,
                 before_mark < 0 ? digits : before_mark,
                 before_mark < 0 ? -1 : before_mark + (negative ? 1 : 0)};
  if (Describe(text, mark, d, value, form)) CopyBytes(form->text, text.data(), text.size());
  return true;
}

std::span<const PlainDecimalReaders> AvailablePlainDecimalReaders() {
#if defined(TUBRAL_X86_VARIANTS)
  static const PlainDecimalReaders kAll[] = {{"portable", ReadPlainDecimalPortable},
                                             {"ssse3", ReadPlainDecimalSsse3}};
  if (ProcessorFeatures().ssse3) return kAll;
  return std::span(kAll, 1);
#else
  static const PlainDecimalReaders kPortable[] = {{"portable", ReadPlainDecimalPortable}};
  return kPortable;
#endif
}

PlainDecimalReader BestPlainDecimalReader() { return AvailablePlainDecimalReaders().back().read; }

}  // namespace tubral
