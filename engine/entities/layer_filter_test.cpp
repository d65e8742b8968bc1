#include "engine/entities/layer_filter.h"

#include <gtest/gtest.h>

namespace tubral {
namespace {

TEST(LayerFilter, PatternsMatchAsCadProgramsCompareNames) {
  struct Case {
    const char* patterns;
    const char* layer;  // Windows-1252, as a run holds it
    bool passes;
  };
  const Case cases[] = {
      {"", "ANY", true},
      {" , ,", "ANY", true},
      {"PUNKTE", "PUNKTE", true},
      {"PUNKTE", "punkte", true},
      {"punkte", "PUNKTE2", false},
      {"P*", "PUNKTE", true},
      {"P*", "P", true},
      {"P*", "XP", false},
      {"*E", "PUNKTE", true},
      {"*UNK*", "PUNKTE", true},
      {"*a*b", "xaxbxab", true},
      {"*a*b", "xaxbxa", false},
      {"P?NKTE", "PUNKTE", true},
      {"P?NKTE", "PNKTE", false},
      {"??", "AB", true},
      {"??", "ABC", false},
      {"*", "", true},
      {"?", "", false},
      {"MAUER, PUNKTE", "PUNKTE", true},
      {"MAUER,PUNKTE", "TEXT", false},
      {"!TEXT", "TEXT", false},
      {"!TEXT", "MAUER", true},
      {"!T*", "text", false},
      {"*, !HILFS*", "hilfslinien", false},
      {"*, !HILFS*", "MAUER", true},
      {"M*, !MAUER_ALT", "MAUER_ALT", false},
      {"M*, !MAUER_ALT", "MAUER", true},
      {"! TEXT", "TEXT", false},
      // Umlauts of the code page fold like ASCII letters: Ä Ö Ü to ä ö ü.
      {"GEB\xC4UDE", "geb\xE4ude", true},
      {"\xD6L*", "\xF6ltank", true},
      {"gel\xE4nde", "GEL\xC4NDE", true},
      {"\x8A*", "\x9A" "a", true},   // Š and š
      {"\xD7", "\xF7", false},       // × and ÷ are no letters
      {"\xDF", "\xDF", true},        // ß is its own small letter
      // A character the code page lacks stands as "\U+XXXX", still one
      // character for "?".
      {"?", "\\U+0416", true},
      {"a?b", "a\\U+0416b", true},
      {"\\U+0416*", "\\U+0416X", true},
      {"\\u+0416", "\\U+0416", true},
      {"??????", "\\U+0416", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.patterns) + " | " + c.layer);
    EXPECT_EQ(LayerFilter(c.patterns).Passes(c.layer), c.passes);
  }
}

TEST(LayerFilter, AnEmptyListPassesAll) {
  EXPECT_TRUE(LayerFilter("").PassesAll());
  EXPECT_TRUE(LayerFilter(" ,, ").PassesAll());
  EXPECT_FALSE(LayerFilter("!A").PassesAll());
}

}  // namespace
}  // namespace tubral
