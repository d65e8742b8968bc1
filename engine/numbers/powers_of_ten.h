// The powers of ten of the number routes, as the integers and doubles that
// hold them exactly.
#ifndef TUBRAL_ENGINE_POWERS_OF_TEN_H_
#define TUBRAL_ENGINE_POWERS_OF_TEN_H_

#include <array>
#include <cstdint>

#include "engine/numbers/wide_integer.h"

namespace tubral {

/// 10^0 to 10^19: every power of ten below 2^64.
inline constexpr std::array<uint64_t, 20> kPowersOfTen = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;  // wraps after the last one, which is not kept
  }
  return powers;
}();

/// 10^0 to 10^22: every power of ten that a double holds exactly (5^22 <
/// 2^53), so that one multiplication or division by it rounds correctly.
inline constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// 10^0 to 10^22 as wide integers (10^22 < 2^75), for the code that runs
/// with kHasWideInteger only.
inline constexpr std::array<WideUnsigned, 23> kWidePowersOfTen = [] {
  std::array<WideUnsigned, 23> powers{};
  WideUnsigned power = 1;
  for (WideUnsigned& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

}  // namespace tubral

#endif  // TUBRAL_ENGINE_POWERS_OF_TEN_H_
