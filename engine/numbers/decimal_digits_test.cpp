/*
 * Checks that EighteenDigits, with its exact integer route, gives the same digits and exponent as
 * EighteenDigitsGeneral. It covers values next to powers of ten, random powers, short decimals,
 * random bit patterns, and a few fixed values with known results.
 */
#include "engine/numbers/decimal_digits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace tubral {
namespace {

void ExpectBothRoutesAgree(double value) {
  DecimalDigits fast = EighteenDigits(value);
  DecimalDigits general = EighteenDigitsGeneral(value);
  EXPECT_EQ(fast.digits, general.digits) << value;
  EXPECT_EQ(fast.exponent, general.exponent) << value;
}

TEST(EighteenDigits, MatchesTheGeneralRouteAtPowersOfTen) {
  for (int k = -8; k <= 20; ++k) {
    double p = std::pow(10.0, k);
    // The doubles just below and above each power are where the estimate of floor(log10) can be
    // one off.
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, DBL_MAX), 5 * p, 9.5 * p}) {
      ExpectBothRoutesAgree(v);
      ExpectBothRoutesAgree(-v);
    }
  }
}

TEST(EighteenDigits, MatchesTheGeneralRouteOnRandomValues) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> exponent(-7.0, 19.0);
  std::uniform_int_distribution<uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    ExpectBothRoutesAgree(std::pow(10.0, exponent(random)));
    // Short decimals, as drawings hold them.
    ExpectBothRoutesAgree(static_cast<double>(bits(random) % 100000000000) / 1000.0);
  }
  for (int i = 0; i < 200000; ++i) {
    uint64_t b = bits(random);
    double v;
    std::memcpy(&v, &b, sizeof v);
    // Random bits also give NaN, infinities and zeros, which EighteenDigits does not take, so only
    // finite non-zero values are compared.
    if (std::isfinite(v) && v != 0) ExpectBothRoutesAgree(v);
  }
}

TEST(EighteenDigits, GivesTheDigitCountBeforeTheMark) {
  EXPECT_EQ(EighteenDigits(0.5).exponent, 0);
  EXPECT_EQ(EighteenDigits(0.05).exponent, -1);
  EXPECT_EQ(EighteenDigits(1234.5).exponent, 4);
  // 1234.5 has four digits before the mark, so digits is 1234.5 * 10^14.
  EXPECT_EQ(EighteenDigits(1234.5).digits, 123450000000000000ULL);
}

}  // namespace
}  // namespace tubral
