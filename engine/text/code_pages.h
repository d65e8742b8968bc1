// The code pages a drawing may name for its texts, by the names that CAD
// programs write into $DWGCODEPAGE and that a user may give.
#ifndef TUBRAL_ENGINE_TEXT_CODE_PAGES_H_
#define TUBRAL_ENGINE_TEXT_CODE_PAGES_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tubral {

/// The code page of texts stored as UTF-8 (drawings from AC1021 on).
inline constexpr unsigned kUtf8CodePage = 65001;
/// The code page of a drawing that names none, or one unknown here.
inline constexpr unsigned kDefaultCodePage = 1252;

/// The Windows code page number that `name` means, case-insensitive:
/// ANSI_1250, DOS852, CP1250, WINDOWS-1250 and the bare number for each page
/// known here, GB2312 (936), BIG5 (950), KSC5601 (949), JOHAB (1361),
/// UTF-8 and UTF8. Nothing for any other name.
std::optional<unsigned> CodePageOfName(std::string_view name);

/// Whether a character of `code_page` may take two bytes (932, 936, 949,
/// 950, 1361); every other page known here has one byte per character.
bool IsDoubleByteCodePage(unsigned code_page);

/// The name a drawing writes for `code_page`: "ANSI_1250", "DOS850",
/// "UTF-8". REQUIRES: a page known here.
std::string NameOfCodePage(unsigned code_page);

/// Every page known here, in the order a list shows them: the ANSI pages,
/// the DOS pages, then UTF-8.
std::span<const unsigned> KnownCodePages();

/// The page a "\M+N" escape names by its digit N (1 to 5: 932, 950, 949,
/// 1361, 936); nothing for another digit.
std::optional<unsigned> CodePageOfEscapeDigit(char digit);

/// The page a run reads a drawing's texts in: `asked` when not 0; UTF-8
/// for a drawing whose version stores UTF-8; else the page `declared`
/// ($DWGCODEPAGE) names, Windows-1252 when it is empty or unknown.
/// `unknown` tells whether a declared name was not understood.
unsigned ChooseCodePage(unsigned asked, bool utf8_version, std::string_view declared,
                        bool& unknown);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_TEXT_CODE_PAGES_H_
