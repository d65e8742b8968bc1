// Writing decimal digits two at a time, for the number formatting of both
// the record writer and the binary reader.
#ifndef TUBRAL_ENGINE_DIGIT_PAIRS_H_
#define TUBRAL_ENGINE_DIGIT_PAIRS_H_

#include <cstdint>
#include <cstring>

namespace tubral {

/// "00", "01", ..., "99": the two digits of n are at 2 * n.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/// Writes the eight digits of `n` (below 10^8) to `out`, leading zeros
/// included.
inline void WriteEightDigits(uint32_t n, char* out) {
  const uint32_t high = n / 10000, low = n % 10000;
  std::memcpy(out, kDigitPairs + 2 * (high / 100), 2);
  std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
  std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
  std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
}

/// Writes the `count` digits of `n` (below 10^count) to `out`, leading
/// zeros included.
inline void WriteDigits(uint64_t n, int count, char* out) {
  char* p = out + count;
  for (; p - out >= 8; n /= 100'000'000) {
    p -= 8;
    WriteEightDigits(static_cast<uint32_t>(n % 100'000'000), p);
  }
  for (; p - out >= 2; n /= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (n % 100), 2);
  }
  if (p != out) *out = static_cast<char>('0' + n);
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_DIGIT_PAIRS_H_
