#include "engine/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <random>
#include <cmath>
#include <string>

#include "engine/errors.h"

namespace tubral {
namespace {

// What ParseCoordinate made of a text: the value, or the error's text.
std::string Parsed(const std::string& text, char mark) {
  try {
    double value = ParseCoordinate(text, mark);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::signbit(value) && value == 0 ? "-0" : buffer;
  } catch (const std::exception& error) {
    return "error: " + ErrorText(error);
  }
}

struct ParseCase {
  const char* text;
  char mark;
  const char* expected;  // %.17g of the value, "-0", or "error: " and the text
};

TEST(ParseCoordinate, AcceptsExactlyTheNumberGrammar) {
  const ParseCase cases[] = {
      {"12.5", '.', "12.5"},
      {"  12.5  ", '.', "12.5"},  // blanks around
      {"+3", '.', "3"},
      {"-3", '.', "-3"},
      {"5.", '.', "5"},
      {".5", '.', "0.5"},
      {".", '.', "0"},            // a lone mark reads as 0
      {"-.", '.', "-0"},
      {".e5", '.', "0"},
      {"1e3", '.', "1000"},
      {"1E+3", '.', "1000"},
      {"25e-1", '.', "2.5"},
      {"1e", '.', "1"},           // an exponent without digits is 0
      {"1e-", '.', "1"},
      {"007", '.', "7"},
      {"0.1", '.', "0.10000000000000001"},  // the nearest double
      {"", '.', "error: '' is not a valid floating point value."},
      {"-", '.', "error: '-' is not a valid floating point value."},
      {"+", '.', "error: '+' is not a valid floating point value."},
      {"\t1", '.', "error: '\t1' is not a valid floating point value."},
      {"1\t", '.', "error: '1\t' is not a valid floating point value."},
      {"abc", '.', "error: 'abc' is not a valid floating point value."},
      {"1 2", '.', "error: '1 2' is not a valid floating point value."},
      {"--1", '.', "error: '--1' is not a valid floating point value."},
      {"e5", '.', "error: 'e5' is not a valid floating point value."},
      {"1e5.0", '.', "error: '1e5.0' is not a valid floating point value."},
      {"0x10", '.', "error: '0x10' is not a valid floating point value."},
      {"inf", '.', "error: 'inf' is not a valid floating point value."},
      {"nan", '.', "error: 'nan' is not a valid floating point value."},
      {"1,5", '.', "1.5"},                  // the foreign mark is taken
      {"1,234.5", '.', "error: '1.234.5' is not a valid floating point value."},
      {"1,000,000", '.', "error: '1.000,000' is not a valid floating point value."},
      {"12.5", ',', "12.5"},
      {"12,5", ',', "12.5"},
      {"1.234.5", ',', "error: '1,234.5' is not a valid floating point value."},
      {"1x5", 'x', "1.5"},                  // any other mark: nothing is replaced
      {"1.5", 'x', "error: '1.5' is not a valid floating point value."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parsed(c.text, c.mark), c.expected) << "'" << c.text << "' under " << c.mark;
  }
}

TEST(ParseCoordinate, OverflowIsAnErrorAndUnderflowIsZeroOrDenormal) {
  const ParseCase cases[] = {
      {"1.7976931348623157e308", '.', "1.7976931348623157e+308"},
      {"1e309", '.', "error: Floating point overflow."},
      {"-1e309", '.', "error: Floating point overflow."},
      {"1e99999999999999999999999", '.', "error: Floating point overflow."},
      {"4.9406564584124654e-324", '.', "4.9406564584124654e-324"},
      {"1e-400", '.', "0"},
      {"-1e-400", '.', "-0"},
      {"1e-99999999999999999999999", '.', "0"},
      {"0e99999999999999999999999", '.', "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.text, c.mark), c.expected) << c.text;
  // The range is judged on the value, not on the exponent as written.
  EXPECT_EQ(ParseCoordinate("0.001e310", '.'), 1e307);
  EXPECT_EQ(ParseCoordinate("1000e-326", '.'), 1e-323);
}

TEST(ParseCoordinate, GivesTheNearestDoubleForRandomDecimals) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> length(1, 22), digit(0, 9), exponent(-40, 40);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    int int_digits = length(random) - 1, frac_digits = length(random) - 1;
    for (int k = 0; k < int_digits; ++k) text += static_cast<char>('0' + digit(random));
    text += '.';
    for (int k = 0; k < frac_digits; ++k) text += static_cast<char>('0' + digit(random));
    if (i % 3 == 0) text += "e" + std::to_string(exponent(random));
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    EXPECT_EQ(ParseCoordinate(text, '.'), expected) << text;
  }
}

TEST(NormalizeDecimal, ReplacesOnlyTheFirstForeignMark) {
  EXPECT_EQ(NormalizeDecimal("1,5,6", '.'), "1.5,6");
  EXPECT_EQ(NormalizeDecimal("1.5.6", ','), "1,5.6");
  EXPECT_EQ(NormalizeDecimal("1.5", '.'), "1.5");
  EXPECT_EQ(NormalizeDecimal("1,5.6", 'x'), "1,5.6");
}

// Plain texts take a short route; a leading blank sends the same number
// down the full one, which must give the same double.
TEST(ParseCoordinate, PlainTextsReadAsByTheFullRoute) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    std::string text = (random() & 1) != 0 ? "-" : "";
    int digits = 1 + static_cast<int>(random() % 21);
    int mark_at = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no mark
    for (int d = 0; d < digits; ++d) {
      if (d == mark_at) text += (random() & 1) != 0 ? '.' : ',';
      text += static_cast<char>('0' + random() % 10);
    }
    if (mark_at == digits) text += '.';
    for (char mark : {'.', ','}) {
      ASSERT_EQ(ParseCoordinate(text, mark), ParseCoordinate(" " + text, mark)) << text;
      ASSERT_EQ(std::signbit(ParseCoordinate(text, mark)),
                std::signbit(ParseCoordinate(" " + text, mark)))
          << text;
    }
  }
}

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
        // plan coordinate's field of 16 or a height's field of 12.
        if (precision == 25 - places || precision == 15 - places) {
          size_t width = precision == 25 - places ? 16 : 12;
          char field[kMaxFormattedSize + 8];
          size_t k = FormatFixedInField(v, precision, places, '.', width, field);
          std::string text(general, m);
          ASSERT_EQ(k, m);
          ASSERT_EQ(std::string(field, std::max(width, k)),
                    std::string(width > m ? width - m : 0, ' ') + text)
              << v << " precision " << precision << " places " << places;
        }
      }
    }
  };
  for (int i = 0; i < 100000; ++i) {
    double v;
    switch (i % 4) {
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
      default:  // next to powers of ten
        v = std::nextafter(std::pow(10.0, static_cast<int>(random() % 17)),
                           (random() & 1) != 0 ? 0.0 : 1e300);
    }
    check((random() & 1) != 0 ? -v : v);
    if (HasFatalFailure()) return;
  }
}

// Texts of digits, marks, signs and a few other bytes: whatever the quick
// reading of plain texts accepts must read as the full route reads it (a
// leading blank sends a text there), and what it refuses must be refused
// there too.
TEST(ParseCoordinate, ShortTextsOfAnyBytesReadAsByTheFullRoute) {
  std::mt19937_64 random(7);
  // With the bytes next to the digits and one with the high bit set, for
  // the digit test of the plain reader.
  const char alphabet[] = "0123456789012345678901234567890123456789..,,--+e x/:\xB3";
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    int size = static_cast<int>(random() % 19);
    for (int k = 0; k < size; ++k) text += alphabet[random() % (sizeof alphabet - 1)];
    for (char mark : {'.', ','}) {
      std::string fast = Parsed(text, mark), full = Parsed(" " + text, mark);
      if (full.rfind("error: ' ", 0) == 0) full.erase(8, 1);  // the blank in the message
      ASSERT_EQ(fast, full) << "'" << text << "' under " << mark;
    }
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
