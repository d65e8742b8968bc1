#include "engine/numbers/plain_decimals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace tubral {
namespace {

// What a reader made of a text, in one comparable string: "refused", or
// the value's bits and what the form says.
std::string Reading(PlainDecimalReader read, std::string_view text, char mark) {
  double value = 0;
  DecimalForm form;
  form.digits = 77;  // stale values a reader must not leave where they count
  if (!read(text, mark, value, &form)) return "refused";
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::string out = std::to_string(bits) + " form_bits=" + std::to_string(form.value_bits);
  if (form.places < 0) return out + " no form";
  out += " digits=" + std::to_string(form.digits) + " places=" + std::to_string(form.places) +
         (form.negative ? " negative" : "");
  if (form.size > 0) out += " text=" + std::string(form.text, form.size);
  return out;
}

struct PlainCase {
  const char* text;
  char mark;
  double value;        // when accepted
  int places;          // of the form; -1 for none; -2: refused
  const char* as_read;  // the form's text, "" when it is not written that way
};

TEST(PlainDecimals, EveryReaderReadsTheTable) {
  const PlainCase cases[] = {
      {"3455150.316", '.', 3455150.316, 3, "3455150.316"},
      {"-1238.384", '.', -1238.384, 3, "-1238.384"},
      {"0,25", '.', 0.25, 2, ""},        // the foreign mark reads, but is not written so
      {"0,25", ',', 0.25, 2, "0,25"},
      {"7", '.', 7, 0, "7"},
      {"007", '.', 7, 0, ""},            // leading zeros
      {"5.", '.', 5, 0, ""},             // a mark without places
      {".5", '.', 0.5, 1, ""},           // no integer digit
      {"-.5", '.', -0.5, 1, ""},
      {"-0", '.', -0.0, 0, ""},          // FormatFixed writes no minus on zero
      {"-123456789.12345", '.', -123456789.12345, 5, "-123456789.12345"},  // 16 bytes
      {"123456789.1234567", '.', 123456789.1234567, -1, ""},  // 17 bytes, 16 digits: no form
      {"9007199254740992", '.', 9007199254740992.0, -1, ""},  // 2^53, no form
      // Under any other mark the drawing's "." and "," read, never copied.
      {"-1.25", ';', -1.25, 2, ""},
      {"1,5", ';', 1.5, 1, ""},
      {"7", ';', 7, 0, "7"},
      {"1;5", ';', 0, -2, ""},
      {"9007199254740993", '.', 0, -2, ""},  // beyond 2^53
      {"", '.', 0, -2, ""},
      {"-", '.', 0, -2, ""},
      {".", '.', 0, -2, ""},
      {"1.2.3", '.', 0, -2, ""},
      {"1,2.3", '.', 0, -2, ""},
      {"--1", '.', 0, -2, ""},
      {"+1", '.', 0, -2, ""},
      {" 1", '.', 0, -2, ""},
      {"1e3", '.', 0, -2, ""},
      {"1-", '.', 0, -2, ""},
      {"12\xB3", '.', 0, -2, ""},        // 0xB3 - '0' wraps to a small byte
  };
  for (const PlainDecimalReaders& reader : AvailablePlainDecimalReaders()) {
    for (const PlainCase& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": '" + c.text + "' under " + c.mark);
      double value = 0;
      DecimalForm form;
      bool accepted = reader.read(c.text, c.mark, value, &form);
      ASSERT_EQ(accepted, c.places != -2);
      if (!accepted) continue;
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(std::signbit(value), std::signbit(c.value));
      EXPECT_EQ(form.places, c.places);
      EXPECT_EQ(std::string(form.text, form.size), c.as_read);
    }
  }
}

// Texts of digits, marks, signs and the bytes next to the digits, at every
// length around the 16 lanes: each reader reads them as the portable one.
TEST(PlainDecimals, EveryReaderAgreesWithThePortableOne) {
  std::mt19937_64 random(5);
  const char alphabet[] = "01234567890123456789012345678901234567890123456789..,,;-- /:e\xB3";
  for (int i = 0; i < 400000; ++i) {
    std::string text;
    int size = static_cast<int>(random() % 21);
    for (int k = 0; k < size; ++k) text += alphabet[random() % (sizeof alphabet - 1)];
    if (!text.empty() && random() % 3 == 0) text[0] = '-';
    char mark = ".,;5"[random() % 4];
    // The text alone in its memory, so that a sanitizer sees any byte read
    // outside it.
    auto copy = std::make_unique<char[]>(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    std::string_view exact(copy.get(), text.size());
    std::string expected = Reading(ReadPlainDecimalPortable, exact, mark);
    for (const PlainDecimalReaders& reader : AvailablePlainDecimalReaders()) {
      ASSERT_EQ(Reading(reader.read, exact, mark), expected)
          << reader.name << ": '" << text << "' under " << mark;
    }
  }
}

}  // namespace
}  // namespace tubral
