// Drawings whose texts stand in the code page $DWGCODEPAGE names, with
// \U+ and \M+ escapes: their texts in the output in Windows-1252 (with
// \U+XXXX for what it lacks) or in UTF-8, and in the result list in UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/read/binary_dxf_writer.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;

// A drawing declaring `code_page` (no $DWGCODEPAGE when null), with the
// version `version` (none when null), then `entities`.
std::string Drawing(const char* code_page, const Lines& entities, const char* version = nullptr) {
  Lines header = {"  0", "SECTION", "  2", "HEADER"};
  if (version != nullptr) header.insert(header.end(), {"  9", "$ACADVER", "  1", version});
  if (code_page != nullptr) header.insert(header.end(), {"  9", "$DWGCODEPAGE", "  3", code_page});
  header.insert(header.end(), {"  0", "ENDSEC"});
  return EntitiesDrawing(entities, header);
}

RunSettings Settings(bool utf8_output, unsigned input_code_page = 0) {
  RunSettings settings;
  settings.attributes = true;
  settings.mtext = true;
  settings.output_utf8 = utf8_output;
  settings.input_code_page = input_code_page;
  return settings;
}

const char kBlock1252[] = "Blockeinf\xFCgepunkt";
// In UTF-8 the label's 17 characters take 18 bytes: 3 blanks before it.
const char kBlockUtf8[] = "   Blockeinf\xC3\xBCgepunkt";

// A Polish layer, a Czech text and a Hungarian attribute value.
const Lines kCentralEurope = {
    "  0", "POINT", "  8", "\xA3\xF3\x64\x9F", " 10", "1", " 20", "2",
    "  0", "TEXT", "  8", "0", " 10", "3", " 20", "4", "  1",
    "\x50\xF8\xED\x6C\x69\x9A\x20\x9E\x6C\x75\x9D\x6F\x75\xE8\x6B\xFD\x20\x6B\xF9\xF2",
    "  0", "INSERT", "  8", "0", " 66", "1", "  2", "B", " 10", "5", " 20", "6",
    "  0", "ATTRIB", "  8", "0", "  2", "ZEICHEN", "  1", "\xF5",
    "  0", "SEQEND"};

TEST(CodePageDrawing, Ansi1250InWindows1252AndInUtf8) {
  const std::string drawing = Drawing("ANSI_1250", kCentralEurope);
  RunOutcome ansi = RunOn(drawing, Settings(false));
  EXPECT_EQ(ansi.error, "");
  // Written out byte for byte: the layer takes 16 bytes, so 4 blanks.
  EXPECT_EQ(ansi.output,
            "               Punkt     \\U+0141\xF3" "d\\U+017A            1.000            2.000"
            "          NIL \r\n" +
                Record("TEXT", "0", "3.000", "4.000", "NIL",
                       "P\\U+0159\xEDli\x9A \x9Elu\\U+0165ou\\U+010Dk\xFD k\\U+016F\\U+0148") +
                Record(kBlock1252, "0", "5.000", "6.000", "NIL", "B ZEICHEN=\\U+0151"));
  RunOutcome utf8 = RunOn(drawing, Settings(true));
  EXPECT_EQ(utf8.error, "");
  // In UTF-8 the layer is four characters wide, so 16 blanks; the label is
  // UTF-8 too.
  EXPECT_EQ(utf8.output,
            "               Punkt                 \xC5\x81\xC3\xB3" "d\xC5\xBA            1.000"
            "            2.000          NIL \r\n" +
                Record("TEXT", "0", "3.000", "4.000", "NIL",
                       "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"
                       " k\xC5\xAF\xC5\x88") +
                "   Blockeinf\xC3\xBCgepunkt                    0            5.000            "
                "6.000          NIL B ZEICHEN=\xC5\x91\r\n");
  EXPECT_EQ(ansi.lines, utf8.lines);
}

TEST(CodePageDrawing, CyrillicAndTheDosPages) {
  struct Case {
    const char* code_page;
    std::string bytes;
    std::string windows1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"ANSI_1251", "\xD3\xEB\xE8\xF6\xE0 \xB9 5", "\\U+0423\\U+043B\\U+0438\\U+0446\\U+0430 \\U+2116 5",
       "\xD0\xA3\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0 \xE2\x84\x96 5"},
      {"ansi_1251", "\xC0", "\\U+0410", "\xD0\x90"},  // case does not matter
      {"CP1251", "\xC0", "\\U+0410", "\xD0\x90"},
      {"DOS866", "\x80\xE0", "\\U+0410\\U+0440", "\xD0\x90\xD1\x80"},
      {"DOS850", "\x81\x9D", "\xFC\xD8", "\xC3\xBC\xC3\x98"},  // Windows-1252 holds both
      {"ANSI_1253", "\xC1\xE2", "\\U+0391\\U+03B2", "\xCE\x91\xCE\xB2"},
      // Bytes the page leaves undefined are the characters of their number.
      {"ANSI_1250", "\x81\x83", "\x81\\U+0083", "\xC2\x81\xC2\x83"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    const std::string drawing =
        Drawing(c.code_page, {"  0", "TEXT", "  8", "0", " 10", "1", " 20", "2", "  1", c.bytes});
    EXPECT_EQ(RunOn(drawing, Settings(false)).output,
              Record("TEXT", "0", "1.000", "2.000", "NIL", c.windows1252));
    EXPECT_EQ(RunOn(drawing, Settings(true)).output,
              Record("TEXT", "0", "1.000", "2.000", "NIL", c.utf8));
  }
}

// Shift-JIS: a layer whose second byte is "\" (表 95 5C), a text of two
// characters (日本), and an MTEXT whose trail bytes are "\", "{" and "}"
// (ソ 83 5C, ボ 83 7B, マ 83 7D) around formatting.
const Lines kJapanese = {
    "  0", "POINT", "  8", "\x95\x5C", " 10", "1", " 20", "2",
    "  0", "TEXT", "  8", "0", " 10", "3", " 20", "4", "  1", "\x93\xFA\x96\x7B",
    "  0", "MTEXT", "  8", "0", " 10", "5", " 20", "6", "  1",
    "{\x83\x5C\x83\x7B\x83\x7D}\\P\x82\x51\x8D\x73\x82\xCC\\P\x83\x7D\x83\x8B\x83\x60"};

TEST(CodePageDrawing, ShiftJisTrailBytesAreNoFormatting) {
  const std::string drawing = Drawing("ANSI_932", kJapanese);
  RunOutcome ansi = RunOn(drawing, Settings(false));
  EXPECT_EQ(ansi.error, "");
  EXPECT_EQ(ansi.output,
            Record("Punkt", "\\U+8868", "1.000", "2.000", "NIL", "") +
                Record("TEXT", "0", "3.000", "4.000", "NIL", "\\U+65E5\\U+672C") +
                Record("MTEXT", "0", "5.000", "6.000", "NIL",
                       "\\U+30BD\\U+30DC\\U+30DE \\U+FF12\\U+884C\\U+306E \\U+30DE\\U+30EB"
                       "\\U+30C1"));
  RunOutcome utf8 = RunOn(drawing, Settings(true));
  EXPECT_EQ(utf8.error, "");
  EXPECT_EQ(utf8.output,
            "               Punkt                    \xE8\xA1\xA8            1.000            "
            "2.000          NIL \r\n" +
                Record("TEXT", "0", "3.000", "4.000", "NIL", "\xE6\x97\xA5\xE6\x9C\xAC") +
                Record("MTEXT", "0", "5.000", "6.000", "NIL",
                       "\xE3\x82\xBD\xE3\x83\x9C\xE3\x83\x9E \xEF\xBC\x92\xE8\xA1\x8C\xE3\x81\xAE"
                       " \xE3\x83\x9E\xE3\x83\xAB\xE3\x83\x81"));
}

TEST(CodePageDrawing, EscapesInEveryText) {
  struct Case {
    const char* name;
    const char* code_page;
    std::string text;
    std::string windows1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"\\U+ of a character 1252 holds", "ANSI_1252", "Gr\\U+00FC\\U+00DFe", "Gr\xFC\xDF" "e",
       "Gr\xC3\xBC\xC3\x9F" "e"},
      {"\\U+ of one it lacks", "ANSI_1252", "\\U+4E2D", "\\U+4E2D", "\xE4\xB8\xAD"},
      {"\\U+ in lower case hex", "ANSI_1252", "\\U+00e4", "\xE4", "\xC3\xA4"},
      {"\\U+ beside 1252 bytes", "ANSI_1252", "\xE4\\U+00E4", "\xE4\xE4", "\xC3\xA4\xC3\xA4"},
      {"a surrogate pair", "ANSI_1252", "\\U+D83D\\U+DE00", "\\U+1F600", "\xF0\x9F\x98\x80"},
      {"\\M+1: Shift-JIS", "ANSI_1252", "\\M+1955C", "\\U+8868", "\xE8\xA1\xA8"},
      {"\\M+5: GBK", "ANSI_1252", "\\M+5D6D0", "\\U+4E2D", "\xE4\xB8\xAD"},
      {"\\M+2 \\M+3 \\M+4", "ANSI_1252", "\\M+2A4A4\\M+3C7D1\\M+4D065",
       "\\U+4E2D\\U+D55C\\U+D55C", "\xE4\xB8\xAD\xED\x95\x9C\xED\x95\x9C"},
      {"escapes in a 1250 drawing", "ANSI_1250", "\xA3\\U+00E4", "\\U+0141\xE4",
       "\xC5\x81\xC3\xA4"},
      // Malformed ones stay as they stand.
      {"too few digits", "ANSI_1252", "\\U+00E", "\\U+00E", "\\U+00E"},
      {"no hex digit", "ANSI_1252", "\\U+00G4x", "\\U+00G4x", "\\U+00G4x"},
      {"a lone high surrogate", "ANSI_1252", "\\U+D83Dx", "\\U+D83Dx", "\\U+D83Dx"},
      {"a lone low surrogate", "ANSI_1252", "\\U+DE00", "\\U+DE00", "\\U+DE00"},
      {"\\M+ of digit 6", "ANSI_1252", "\\M+6D6D0", "\\M+6D6D0", "\\M+6D6D0"},
      {"\\M+ of too few digits", "ANSI_1252", "\\M+1955", "\\M+1955", "\\M+1955"},
      {"\\M+ of bytes the page lacks", "ANSI_1252", "\\M+1FFFF", "\\M+1FFFF", "\\M+1FFFF"},
      {"a backslash alone", "ANSI_1252", "C:\\Dat\xE4\\", "C:\\Dat\xE4\\",
       "C:\\Dat\xC3\xA4\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As a layer, a block name, an attribute's tag and value, a text and an
    // MTEXT.
    const std::string drawing = Drawing(
        c.code_page,
        {"  0", "TEXT", "  8", "0", " 10", "1", " 20", "2", "  1", c.text,
         "  0", "MTEXT", "  8", "0", " 10", "1", " 20", "2", "  1", c.text,
         "  0", "INSERT", "  8", c.text, " 66", "1", "  2", c.text, " 10", "3", " 20", "4",
         "  0", "ATTRIB", "  8", "0", "  2", c.text, "  1", c.text, "  0", "SEQEND"});
    for (const bool utf8 : {false, true}) {
      const std::string& text = utf8 ? c.utf8 : c.windows1252;
      std::string layer = text;
      // The layer, in a column of 20 characters; none is above 20.
      if (utf8) layer.insert(0, 20 - std::min<size_t>(20, [&] {
                                   size_t n = 0;
                                   for (char ch : text) n += (ch & 0xC0) != 0x80;
                                   return n;
                                 }()), ' ');
      EXPECT_EQ(RunOn(drawing, Settings(utf8)).output,
                Record("TEXT", "0", "1.000", "2.000", "NIL", text) +
                    Record("MTEXT", "0", "1.000", "2.000", "NIL", text) +
                    Record(utf8 ? kBlockUtf8 : kBlock1252, layer, "3.000", "4.000", "NIL",
                           text + " " + text + "=" + text))
          << (utf8 ? "UTF-8" : "Windows-1252");
    }
  }
}

TEST(CodePageDrawing, UnknownOrMissingCodePagesAreWindows1252) {
  struct Case {
    const char* code_page;
    const char* warning;  // null: none
  };
  const Case cases[] = {
      {nullptr, nullptr},
      {"", nullptr},
      {"ANSI_1252", nullptr},
      {"ANSI_1252   ", nullptr},
      {"ANSI_9999", "Warnung: Codepage ANSI_9999 unbekannt, als ANSI_1252 gelesen."},
      {"Kyrillisch\xE4", "Warnung: Codepage Kyrillisch\xC3\xA4 unbekannt, als ANSI_1252 gelesen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page == nullptr ? "none" : c.code_page);
    const std::string drawing =
        Drawing(c.code_page, {"  0", "TEXT", "  8", "0", " 10", "1", " 20", "2", "  1", "\xE4"});
    RunOutcome run = RunOn(drawing, Settings(false));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Record("TEXT", "0", "1.000", "2.000", "NIL", "\xE4"));
    ASSERT_GE(run.lines.size(), 2u);
    if (c.warning != nullptr) {
      EXPECT_EQ(run.lines[1], c.warning);
      EXPECT_EQ(run.lines[2].substr(0, 6), "Zeile ");
    } else {
      EXPECT_EQ(run.lines[1].substr(0, 6), "Zeile ");
    }
  }
}

TEST(CodePageDrawing, TheAskedPageOverridesTheDrawing) {
  const Lines text = {"  0", "TEXT", "  8", "0", " 10", "1", " 20", "2", "  1", "\xC3\xA4\xD0\x90"};
  // A UTF-8 drawing whose header says ANSI_1252, read as UTF-8 on request.
  const std::string lying = Drawing("ANSI_1252", text);
  EXPECT_EQ(RunOn(lying, Settings(false)).output,
            Record("TEXT", "0", "1.000", "2.000", "NIL", "\xC3\xA4\xD0\x90"));
  EXPECT_EQ(RunOn(lying, Settings(false, kUtf8CodePage)).output,
            Record("TEXT", "0", "1.000", "2.000", "NIL", "\xE4\\U+0410"));
  EXPECT_EQ(RunOn(lying, Settings(true, kUtf8CodePage)).output,
            Record("TEXT", "0", "1.000", "2.000", "NIL", "\xC3\xA4\xD0\x90"));
  // A drawing of AC1021 and later is UTF-8 by version, whatever it declares,
  // unless a page is asked for; an unknown name there warns of nothing.
  const std::string later = Drawing("ANSI_1251", text, "AC1024");
  EXPECT_EQ(RunOn(later, Settings(false)).output,
            Record("TEXT", "0", "1.000", "2.000", "NIL", "\xE4\\U+0410"));
  EXPECT_EQ(RunOn(later, Settings(false, 1251)).output,
            Record("TEXT", "0", "1.000", "2.000", "NIL", "\\U+0413\xA4\\U+0420\\U+0452"));
  EXPECT_EQ(RunOn(Drawing("ANSI_XYZ", text, "AC1024"), Settings(false)).lines.size(),
            RunOn(later, Settings(false)).lines.size());
}

TEST(CodePageDrawing, TheResultListShowsDecodedTexts) {
  // The last line read is shown; the drawing ends inside a text.
  const std::string drawing = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$DWGCODEPAGE\r\n  3\r\n"
                              "ANSI_1250\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                              "  0\r\nTEXT\r\n  8\r\n\xA3\\U+00E4";
  for (const bool utf8 : {false, true}) {
    RunOutcome run = RunOn(drawing, Settings(utf8));
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), Progress(18, "\xC5\x81\xC3\xA4"));
  }
}

TEST(CodePageDrawing, BinaryDrawingsFollowTheSameRules) {
  const std::string drawings[] = {Drawing("ANSI_1250", kCentralEurope),
                                  Drawing("ANSI_932", kJapanese),
                                  Drawing("ANSI_9999", kCentralEurope)};
  for (const std::string& ascii : drawings) {
    for (const BinaryCodes codes : {BinaryCodes::kOneByte, BinaryCodes::kTwoBytes}) {
      const std::string binary = AsciiDxfToBinary(ascii, codes);
      for (const bool utf8 : {false, true}) {
        RunOutcome from_ascii = RunOn(ascii, Settings(utf8));
        RunOutcome from_binary = RunOn(binary, Settings(utf8));
        EXPECT_EQ(from_binary.error, "");
        EXPECT_EQ(from_binary.output, from_ascii.output);
        EXPECT_EQ(from_binary.lines, from_ascii.lines);
      }
    }
  }
}

}  // namespace
}  // namespace tubral::testing
