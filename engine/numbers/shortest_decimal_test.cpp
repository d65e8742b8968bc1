#include "engine/numbers/shortest_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "engine/numbers/wide_integer.h"

namespace tubral {
namespace {

std::string TextOf(double value) {
  char text[48];
  return std::string(text, WriteDoubleText(value, text));
}

// The text std::to_chars gives `value`: the shortest that reads back, the
// form an ASCII drawing of the same double would hold.
std::string ToChars(double value) {
  if (std::isnan(value)) return "nan";
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Each text is the shortest decimal that reads back as the double, written
// fixed unless the scientific form is shorter (a tie goes to fixed).
TEST(WriteDoubleText, WritesTheShortestTextInToCharsForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {123.456, "123.456"},
      {12345678.9, "12345678.9"},
      {0.001, "0.001"},
      // 2.675 lies just below 2.675, yet "2.675" is what reads back.
      {2.675, "2.675"},
      // Sixteen and seventeen digits: no shorter decimal reads back.
      {6.283185307179586, "6.283185307179586"},
      {0.1 + 0.2, "0.30000000000000004"},
      {99999.99999999999, "99999.99999999999"},
      {0.0009999999999999998, "0.0009999999999999998"},
      {99999999999999.5, "99999999999999.5"},
      {562949953421311.75, "562949953421311.75"},
      // Fixed against scientific: 5 against 5 characters stays fixed, 7
      // against 7 too; 6 against 5 and 8 against 7 do not (1e-04 below).
      {10000, "10000"},
      {1200000, "1200000"},
      {100000, "1e+05"},
      {12000000, "1.2e+07"},
      {3000000, "3e+06"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      // Beyond the integer route's range, to_chars writes them.
      {1e15, "1e+15"},
      {1234567890123456, "1234567890123456"},
      {1e-4, "1e-04"},
      {1e-5, "1e-05"},
      {0.00012, "0.00012"},
      {9.5367431640625e-07, "9.5367431640625e-07"},
      {1e22, "1e+22"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
      // A tie at 17 digits (the double is 1601429922196.28125): to_chars
      // picks the even one.
      {0x1.74dca9619448p+40, "1601429922196.2812"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TextOf(c.value), c.text) << std::hexfloat << c.value;
}

// What the integer route claims, and where it leaves the text to to_chars.
TEST(ShortestDecimal, GivesTheDigitsOrDeclines) {
  const struct {
    double magnitude;
    bool taken;
    uint64_t digits;
    int count, places;
  } kCases[] = {
      {0.1, true, 100000000000000, 15, 15},
      {1, true, 100000000000000, 15, 14},
      {123456789012345, true, 123456789012345, 15, 0},
      // Sixteen and seventeen digits take the 128-bit products.
      {6.283185307179586, kHasWideInteger, 6283185307179586, 16, 15},
      {0.1 + 0.2, kHasWideInteger, 30000000000000004, 17, 17},
      {0.0, false, 0, 0, 0},
      {1e-5, false, 0, 0, 0},
      {1e15, false, 0, 0, 0},
      {1e300, false, 0, 0, 0},
      {0x1.74dca9619448p+40, false, 0, 0, 0},  // ...196.28125: a tie at 17 digits
      {0x1.7ef60794092p+38, false, 0, 0, 0},   // ...714.28125: a tie at 16 digits
  };
  for (const auto& c : kCases) {
    uint64_t digits = 0;
    int count = 0, places = 0;
    ASSERT_EQ(ShortestDecimal(c.magnitude, digits, count, places), c.taken)
        << std::hexfloat << c.magnitude;
    if (!c.taken) continue;
    EXPECT_EQ(digits, c.digits) << c.magnitude;
    EXPECT_EQ(count, c.count) << c.magnitude;
    EXPECT_EQ(places, c.places) << c.magnitude;
  }
}

TEST(WriteDoubleText, WritesEveryDoubleAsToCharsDoes) {
  std::mt19937_64 random(25);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  size_t wrong = 0;
  for (int i = 0; i < 1000000; ++i) {
    double value = 0;
    switch (i % 4) {
      case 0: {  // a decimal as drawings hold them, of up to 17 digits
        char text[48];
        int size = std::snprintf(text, sizeof text, "%llue%d",
                                 static_cast<unsigned long long>(random() % 100000000000000000ULL),
                                 pick(-16, 8));
        std::from_chars(text, text + size, value);
        break;
      }
      case 1:  // any bits of a magnitude near coordinates'
        value = std::bit_cast<double>((random() & ((uint64_t{1} << 52) - 1)) |
                                      (static_cast<uint64_t>(1023 + pick(-20, 55)) << 52));
        break;
      case 2:  // the neighbours of a short decimal
        value = static_cast<double>(random() % 100000000) / std::pow(10.0, pick(0, 9));
        value = std::nextafter(value, pick(0, 1) == 0 ? 0.0 : 1e300);
        break;
      case 3:  // powers of two and their multiples
        value = std::ldexp(static_cast<double>(pick(1, 4096)), pick(-30, 40));
        break;
    }
    if (pick(0, 1) != 0) value = -value;
    if (TextOf(value) != ToChars(value) && ++wrong <= 10) {
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<uint64_t>(value) << ": "
                    << TextOf(value) << " instead of " << ToChars(value);
    }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace tubral
