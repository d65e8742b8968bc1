#include "engine/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tubral {
namespace {

TEST(Windows1252ToUtf8, UndefinedBytesBecomeTheControlsOfTheirNumber) {
  struct Case {
    std::string byte;
    std::string utf8;
  };
  const Case cases[] = {
      // The five bytes the code page leaves undefined.
      {"\x81", "\xC2\x81"},
      {"\x8D", "\xC2\x8D"},
      {"\x8F", "\xC2\x8F"},
      {"\x90", "\xC2\x90"},
      {"\x9D", "\xC2\x9D"},
      // Their defined neighbours and the ends of the high half.
      {"\x7F", "\x7F"},
      {"\x80", "\xE2\x82\xAC"},  // U+20AC euro sign
      {"\x82", "\xE2\x80\x9A"},  // U+201A
      {"\x8C", "\xC5\x92"},      // U+0152 OE
      {"\x8E", "\xC5\xBD"},      // U+017D Z with caron
      {"\x91", "\xE2\x80\x98"},  // U+2018
      {"\x9C", "\xC5\x93"},      // U+0153 oe
      {"\x9E", "\xC5\xBE"},      // U+017E z with caron
      {"\x9F", "\xC5\xB8"},      // U+0178 Y with diaeresis
      {"\xA0", "\xC2\xA0"},
      {"\xFC", "\xC3\xBC"},      // u with diaeresis
      {"\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.byte));
    EXPECT_EQ(Windows1252ToUtf8(c.byte), c.utf8);
    // Between ASCII, as inside a text.
    EXPECT_EQ(Windows1252ToUtf8("a" + c.byte + "b"), "a" + c.utf8 + "b");
  }
}

}  // namespace
}  // namespace tubral
