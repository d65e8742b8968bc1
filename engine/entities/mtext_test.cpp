// MTEXT on request: read like a text, with its plain text as trailer.
#include "engine/entities/mtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(MtextPlainText, TakesOutTheFormattingCodes) {
  struct Case {
    const char* formatted;
    const char* plain;
  };
  const Case cases[] = {
      {"Schacht 12", "Schacht 12"},
      {"Zeile 1\\PZeile 2\\~Ende", "Zeile 1 Zeile 2 Ende"},
      {"\\\\ \\{ \\}", "\\ { }"},
      {"{\\fArial|b1|i0|c0|p34;fett} normal", "fett normal"},
      {"\\A1;\\C3;\\c255;\\FSimplex;\\H2.5x;\\Q15;\\T1.2;\\W0.8;\\pxqc;Text", "Text"},
      {"\\Lunter\\l \\Oueber\\o \\Kdurch\\k \\X", "unter ueber durch "},
      {"\\S1^2; \\S3/4; \\S5#8;", "1/2 3/4 5/8"},
      {"\\H3", ""},                        // no ";": to the end
      {"%%c \\N \\", "%%c \\N \\"},  // other backslashes stay
      // Escapes are their character; a malformed one stays.
      {"\\U+00B0 \\U+00b0\\P\\U+00B", "\xC2\xB0 \xC2\xB0 \\U+00B"},
      {"{\\U+4E2D}\\M+1955C", "\xE4\xB8\xAD\xE8\xA1\xA8"},  // a \M+1 pair whose trail is "\\"
      {"\\U+005C\\P", "\\ "},  // an escaped backslash starts no code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formatted);
    EXPECT_EQ(MtextPlainText(c.formatted), c.plain);
  }
}

RunSettings WithMtext() {
  RunSettings settings;
  settings.mtext = true;
  return settings;
}

TEST(Mtext, ReadLikeATextWhenAsked) {
  // Two pieces of group 3, then group 1; its text ARC starts nothing.
  const Lines entities = {
      "  0", "MTEXT", "  8", "T", " 10", "1.5", " 20", "2.5", " 30", "0", " 40", "2.5",
      "  3", "{\\LLage", "  3", "plan}\\P", "  1", "Nord", "  7", "Standard",
      "  0", "MTEXT", "  8", "T", " 10", "3", " 20", "4", "  1", "ARC",
      "  0", "TEXT", "  8", "T", " 10", "5", " 20", "6", " 40", "1", "  1", "Text"};
  RunOutcome run = RunOn(EntitiesDrawing(entities), WithMtext());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("MTEXT", "T", "1.500", "2.500", "0.000", "Lageplan Nord") +
                            Record("MTEXT", "T", "3.000", "4.000", "NIL", "ARC") +
                            Record("TEXT", "T", "5.000", "6.000", "NIL", "Text"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ergebnis :", Progress(4, "ENTITIES"), Progress(6, "MTEXT"),
                           Progress(26, "MTEXT"), Progress(36, "TEXT"), Progress(50, "EOF"),
                           "3 Texte ausgegeben."}));
  // Without the option, or without texts, MTEXT is passed over as before.
  RunOutcome plain = RunOn(EntitiesDrawing(entities));
  EXPECT_EQ(plain.output, Record("TEXT", "T", "5.000", "6.000", "NIL", "Text"));
  EXPECT_EQ(plain.lines.size(), 5u);
  RunSettings no_texts = WithMtext();
  no_texts.texts = false;
  EXPECT_EQ(RunOn(EntitiesDrawing(entities), no_texts).output, "");
}

TEST(Mtext, AUtf8DrawingsTextIsWrittenInWindows1252) {
  const Lines version = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1032",
                         "  0", "ENDSEC"};
  RunOutcome run = RunOn(EntitiesDrawing({"  0", "MTEXT", "  8", "T", " 10", "1", " 20", "2", "  1",
                                  "Gr\xC3\xBC\xC3\x9F" "e\\P\xE2\x82\xAC"},
                                 version),
                         WithMtext());
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, Record("MTEXT", "T", "1.000", "2.000", "NIL", "Gr\xFC\xDF" "e \x80"));
}

}  // namespace
}  // namespace tubral::testing
