#include "engine/numbers/decimal_mark.h"

#include <gtest/gtest.h>

namespace tubral {
namespace {

TEST(DecimalMarkOf, TakesOneCharacterOfTheCodePageElseThePoint) {
  const struct {
    std::u16string_view separator;
    char mark;
  } cases[] = {
      {u",", ','},
      {u".", '.'},
      {u"\u00B7", '\xB7'},  // the middle dot, still one byte
      {u"\u00FF", '\xFF'},
      {u"\u066B", '.'},     // the Arabic decimal separator is no byte of the code page
      {u"\u0100", '.'},
      {u"", '.'},
      {u",,", '.'},
  };
  for (const auto& c : cases) {
    bool refused = true;
    EXPECT_EQ(DecimalMarkOf(c.separator, &refused), c.mark)
        << "U+" << std::hex << (c.separator.empty() ? 0 : int{c.separator.front()});
    EXPECT_FALSE(refused);
  }
}

// A locale whose separator would make numbers unreadable gets the point.
TEST(DecimalMarkOf, RefusesWhatCannotBeAMark) {
  for (char16_t code : {u'0', u'7', u'+', u'-', u'e', u'E', u' ', u'\u00A0', u'\t', u'\u001F',
                        u'\u007F', u'\u0080', u'\u0081', u'\u009F'}) {
    bool refused = false;
    EXPECT_EQ(DecimalMarkOf(std::u16string_view(&code, 1), &refused), '.')
        << "U+" << std::hex << int{code};
    EXPECT_TRUE(refused) << "U+" << std::hex << int{code};
  }
}

TEST(IsUsableDecimalMark, RefusesDigitsSignsExponentsBlanksAndControls) {
  std::string refused;
  for (int byte = 0; byte < 256; ++byte) {
    if (!IsUsableDecimalMark(static_cast<char>(byte))) refused += static_cast<char>(byte);
  }
  std::string expected;
  for (int byte = 0; byte < 0x20; ++byte) expected += static_cast<char>(byte);
  expected += " +-0123456789Ee\x7F\x81\x8D\x8F\x90\x9D\xA0";
  EXPECT_EQ(refused, expected);
}

}  // namespace
}  // namespace tubral
