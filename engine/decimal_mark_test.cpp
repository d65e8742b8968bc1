#include "engine/decimal_mark.h"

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
    EXPECT_EQ(DecimalMarkOf(c.separator), c.mark)
        << "U+" << std::hex << (c.separator.empty() ? 0 : int{c.separator.front()});
  }
}

}  // namespace
}  // namespace tubral
