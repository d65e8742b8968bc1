#include "engine/numbers/fixed_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "engine/numbers/numbers.h"

namespace tubral {
namespace {

struct FormatCase {
  double value;
  int precision;
  int places;
  const char* expected;
};

// Precision 25 - places for plan coordinates (always 18 after clamping),
// 15 - places for heights.
TEST(FormatFixed, RoundsInTwoStepsAndWritesTheFixedOrGeneralForm) {
  const FormatCase cases[] = {
      {100, 22, 3, "100.000"},
      {50, 22, 3, "50.000"},
      {100, 25, 0, "100"},
      {0.125, 23, 2, "0.13"},        // half up on the first dropped digit
      {2.675, 23, 2, "2.67"},        // the double lies just below 2.675
      {2.5, 25, 0, "3"},
      {-2.5, 25, 0, "-3"},
      {0.5, 25, 0, "1"},             // no digit kept, the carry gives one
      {0.4, 25, 0, "0"},
      {-0.4, 25, 0, "-0"},           // rounded to zeros: the sign stays
      {-0.0004, 22, 3, "-0.000"},
      {-0.0005, 22, 3, "-0.001"},
      {-0.00004, 22, 3, "0.000"},    // E + D below 0: the value is zero
      {0.00049, 22, 3, "0.000"},
      {0.0005, 22, 3, "0.001"},
      {0.00149, 22, 3, "0.001"},
      {0.0015, 22, 3, "0.002"},
      {0.05, 24, 1, "0.1"},
      {0.9999, 22, 3, "1.000"},      // carry into a new digit
      {9.9996, 22, 3, "10.000"},
      {999999.9996, 22, 3, "1000000.000"},
      {0.0, 22, 3, "0.000"},
      {-0.0, 22, 3, "0.000"},        // zero of either sign has no minus
      {-0.0, 12, 3, "0.000"},
      {1234.5678, 9, 6, "1234.567800"},          // a height keeps 9 digits
      {123456789.123456, 9, 6, "123456789.000000"},
      {1e9, 9, 6, "1E9"},
      {999999999.9, 9, 6, "1E9"},                // rounds up past the precision
      {1.23456789012e12, 12, 3, "1.23456789012E12"},
      {123456789012.3456, 19, 6, "123456789012.345596"},  // the double's own digits
      {1.5e20, 22, 3, "1.5E20"},
      {-1.5e20, 22, 3, "-1.5E20"},
      {1e308, 22, 3, "1.00000000000000001E308"},  // the double's own digits
      {DBL_MAX, 22, 3, "1.79769313486231571E308"},
      {5e-324, 22, 3, "0.000"},
      {-5e-324, 22, 3, "0.000"},
      {123.0, 1, 0, "1.2E2"},        // precision below 2 counts as 2
      // Exact values with 19 digits ending in 5: ties to even at 18 digits,
      // then nothing more is cut.
      {1125899906842623.625, 19, 6, "1125899906842623.620000"},
      {1125899906842623.875, 19, 6, "1125899906842623.880000"},
      {3456789.123, 22, 3, "3456789.123"},
      {-3456789.1235, 22, 3, "-3456789.124"},
      {0.1, 19, 6, "0.100000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.places, '.'), c.expected)
        << c.value << " precision " << c.precision << " places " << c.places;
    // In a record's field: right-aligned, or whole when longer.
    char field[kMaxFormattedSize + 8];
    size_t n = FormatFixedInField(c.value, c.precision, c.places, '.', 16, field);
    std::string expected = c.expected;
    EXPECT_EQ(std::string(field, std::max<size_t>(16, n)),
              std::string(expected.size() < 16 ? 16 - expected.size() : 0, ' ') + expected)
        << c.value;
  }
}

// The exact integer route for common magnitudes must give what the
// 18-digits-then-cut route gives, ties and near-ties included.
TEST(FormatFixed, CommonRouteAgreesWithTheGeneralRoute) {
  std::mt19937_64 random(12345);
  auto check = [](double v) {
    for (int places = 0; places <= 6; ++places) {
      for (int precision : {25 - places, 15 - places, 2, 9, 17, 18}) {
        char fast[kMaxFormattedSize], general[kMaxFormattedSize];
        size_t n = FormatFixed(v, precision, places, '.', fast);
        size_t m = FormatFixedGeneral(v, precision, places, '.', general);
        ASSERT_EQ(std::string(fast, n), std::string(general, m))
            << v << " precision " << precision << " places " << places;
        // Written into a record's field, right-aligned, the same text: a
        // plan coordinate's field of 16, a height's of 12, and a wider one.
        const std::string text(general, m);
        for (size_t width : {16, 12, 20}) {
          if (precision != (width == 12 ? 15 : 25) - places) continue;
          char field[kMaxFormattedSize + 20];
          size_t k = FormatFixedInField(v, precision, places, '.', width, field);
          ASSERT_EQ(k, m);
          ASSERT_EQ(std::string(field, std::max(width, k)),
                    std::string(width > m ? width - m : 0, ' ') + text)
              << v << " precision " << precision << " places " << places << " width " << width;
        }
      }
    }
  };
  for (int i = 0; i < 125000; ++i) {
    double v;
    switch (i % 5) {
      case 0:  // survey coordinates with up to six places
        v = 3451000.0 + static_cast<double>(random() % 11000000000ULL) / 1e6;
        break;
      case 1:  // halves at every cut, and their neighbours
        v = (static_cast<double>(random() % 100000000ULL) + 0.5) / std::pow(10.0, i % 8);
        v = std::nextafter(v, (random() & 1) != 0 ? 0.0 : 1e300);
        break;
      case 2:  // any magnitude up to 2^60
        v = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60) + 8);
        break;
      case 3:  // next to powers of ten
        v = std::nextafter(std::pow(10.0, static_cast<int>(random() % 17)),
                           (random() & 1) != 0 ? 0.0 : 1e300);
        break;
      default: {  // where the scaled double's quick route stops: near a
                  // half by about 2^-8 after the cut, and near 2^44 scaled
        double scale = std::pow(10.0, i % 7);
        double edge = 0.5 - std::ldexp(1.0, -8) * static_cast<double>(random() % 3);
        v = (random() & 1) != 0
                ? (static_cast<double>(random() % 10000000000ULL) + edge) / scale
                : std::ldexp(1.0, 44) / scale * (1.0 + (static_cast<double>(random() % 2001) - 1000) * 1e-15);
        v = std::nextafter(v, (random() & 1) != 0 ? 0.0 : 1e300);
      }
    }
    check((random() & 1) != 0 ? -v : v);
    if (HasFatalFailure()) return;
  }
}

// A value read from a short decimal is formatted from that decimal: the
// same bytes as from the double alone, for every number of places, both
// precisions and both marks, halves and their neighbours included.
TEST(FormatFixed, TakesTheDigitsOfTheDecimalReadWithTheSameResult) {
  std::mt19937_64 random(2024);
  auto check = [](const std::string& text, char mark) {
    DecimalForm form;
    double value = ParseCoordinate(text, mark, form);
    for (int places = 0; places <= 6; ++places) {
      for (int precision : {25 - places, 15 - places}) {
        size_t width = precision == 25 - places ? 16 : 12;
        char with_form[kMaxFormattedSize + 8], without[kMaxFormattedSize + 8];
        size_t n = FormatFixedInField(value, form, precision, places, mark, width, with_form);
        size_t m = FormatFixedInField(value, precision, places, mark, width, without);
        ASSERT_EQ(std::string(with_form, std::max(width, n)),
                  std::string(without, std::max(width, m)))
            << "'" << text << "' under " << mark << ", precision " << precision << ", places "
            << places;
      }
    }
  };
  const char* fixed[] = {"2.675", "0.125", "2.5", "-2.5", "-0.000", "0.000", "-0.0004",
                         "-0.0005", "-0.00004", "0.0001", "-0.0001", "999.9995", "9.9999995",
                         "1000", "0", "-0", "007.50", ".5", "5.", "123456789012345",
                         "123456789.123456", "0.000001", "-12,5", "99999999999999.9"};
  for (const char* text : fixed) {
    check(text, '.');
    check(text, ',');
  }
  for (int i = 0; i < 100000; ++i) {
    int digits = 1 + static_cast<int>(random() % 17);
    int places = static_cast<int>(random() % (digits + 1));
    std::string text = (random() & 1) != 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == digits - places && places > 0) text += (random() % 4) != 0 ? '.' : ',';
      // Mostly nines, fives and zeros behind a few digits: carries and halves.
      uint64_t pick = random() % 10;
      text += d < 3 ? static_cast<char>('0' + random() % 10) : "0599"[pick % 4];
      if (pick > 7) text.back() = static_cast<char>('0' + random() % 10);
    }
    check(text, (random() & 1) != 0 ? '.' : ',');
    if (HasFatalFailure()) return;
  }
}

// A form describes only the double it was read as.
TEST(FormatFixed, IgnoresAFormOfAnotherValue) {
  DecimalForm form;
  ParseCoordinate("1.5", '.', form);
  char field[kMaxFormattedSize + 8];
  size_t n = FormatFixedInField(2.25, form, 18, 3, '.', 16, field);
  EXPECT_EQ(std::string(field, std::max<size_t>(16, n)), "           2.250");
}

TEST(FormatFixed, WritesTheGivenDecimalMark) {
  EXPECT_EQ(FormatFixed(100, 22, 3, ','), "100,000");
  EXPECT_EQ(FormatFixed(-0.0005, 22, 3, ','), "-0,001");
  EXPECT_EQ(FormatFixed(1.5e20, 22, 3, ','), "1,5E20");
  EXPECT_EQ(FormatFixed(100, 25, 0, ','), "100");
}

}  // namespace
}  // namespace tubral
