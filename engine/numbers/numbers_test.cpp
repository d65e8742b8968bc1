#include "engine/numbers/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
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
      // Under any other mark the drawing's numbers read as under the
      // point; the message shows the text as it stands.
      {"-1.25", ';', "-1.25"},
      {"1,5", ';', "1.5"},
      {"1,2.5", ';', "error: '1,2.5' is not a valid floating point value."},
      {"1;5", ';', "error: '1;5' is not a valid floating point value."},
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

}  // namespace
}  // namespace tubral
