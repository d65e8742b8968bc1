// The system's converter, through the run's texts: every byte of every
// single-byte page and a list of double-byte texts against characters
// taken from the Unicode consortium's mapping files (testdata/). The same
// test runs on Linux (iconv) and under Wine (MultiByteToWideChar).
#include <gtest/gtest.h>

#include <string>

#include "engine/read/text_encoding.h"
#include "engine/text/drawing_texts.h"

namespace tubral {
namespace {

#include "engine/text/testdata/single_byte_pages.inc"

std::string Utf8Of(char32_t c) {
  std::string out;
  AppendCodePoint(c, out);
  return out;
}

TEST(SystemConverter, EveryByteOfEverySingleBytePage) {
  DrawingTexts texts;
  for (const SingleBytePage& page : kSingleBytePages) {
    texts.Start(page.code_page, true);
    for (unsigned byte = 0; byte < 0x100; ++byte) {
      const char c = static_cast<char>(byte);
      std::string shown;
      texts.AppendAsUtf8(std::string_view(&c, 1), shown);
      const char32_t expected = byte < 0x80 ? byte : page.high[byte - 0x80];
      EXPECT_EQ(shown, Utf8Of(expected)) << "page " << page.code_page << " byte " << byte;
    }
  }
}

TEST(SystemConverter, DoubleBytePages) {
  struct Case {
    unsigned page;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {932, "\x82\x51\x8D\x73\x82\xCC\\P\x83\x7D\x83\x8B\x83\x60\x83\x65\x83\x4C\x83\x58\x83\x67",
       "\xEF\xBC\x92\xE8\xA1\x8C\xE3\x81\xAE\\P\xE3\x83\x9E\xE3\x83\xAB\xE3\x83\x81\xE3\x83\x86"
       "\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
      {932, "\x95\x5C\x8D\x5C\x91\xA2", "\xE8\xA1\xA8\xE6\xA7\x8B\xE9\x80\xA0"},  // trail "\"
      {932, "\xB1\xB2\xB3", "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3"},  // half-width kana
      {932, "\x87\x40", "\xE2\x91\xA0"},  // an extension of the Windows page: (1)
      {936, "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      {936, "\x81\x40", "\xE4\xB8\x82"},  // GBK beyond GB2312
      {949, "\xC7\xD1\xB1\xB9\xBE\xEE", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
      {949, "\x81\x41", "\xEA\xB0\x82"},  // the Windows page's extension (UHC)
      {950, "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
      {1361, "\xD0\x65", "\xED\x95\x9C"},
      // Bytes that begin no character: the character of their number.
      {932, "A\x82", "A\xC2\x82"},
      {932, "\x82\x51\x82 ", "\xEF\xBC\x92\xC2\x82 "},  // a lead byte before a blank
      {936, "\xD6", "\xC3\x96"},
  };
  DrawingTexts texts;
  for (const Case& c : cases) {
    texts.Start(c.page, true);
    std::string shown;
    texts.AppendAsUtf8(c.bytes, shown);
    EXPECT_EQ(shown, c.utf8) << "page " << c.page;
  }
}

}  // namespace
}  // namespace tubral
