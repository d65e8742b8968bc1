// Conversion of the drawing's single-byte texts for display.
#ifndef TUBRAL_ENGINE_TEXT_ENCODING_H_
#define TUBRAL_ENGINE_TEXT_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tubral {

/// Whether every byte of `text` is below 0x80: such a text reads the same
/// in each encoding here.
bool IsAscii(std::string_view text);

/// Appends the character `c` (at most U+10FFFF, no surrogate) as UTF-8.
void AppendCodePoint(char32_t c, std::string& out);

/// The characters of the UTF-8 text `utf8`: its bytes that do not continue
/// a sequence.
size_t CountCodePoints(std::string_view utf8);

/// Appends `text`, read as Windows-1252, to `out` as UTF-8. The five bytes
/// that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
/// control characters of the same number, as Windows converts them.
void AppendWindows1252AsUtf8(std::string_view text, std::string& out);

/// The same, returning a new string.
std::string Windows1252ToUtf8(std::string_view text);

/// Appends `text`, read as UTF-8, to `out` in Windows-1252: a character the
/// code page has becomes its byte (U+0081, U+008D, U+008F, U+0090 and U+009D
/// the byte of the same number, the inverse of the display conversion); any
/// other becomes "\U+XXXX" (upper-case hex, four to six digits), the form
/// older drawings write such characters in. A byte that does not begin a
/// well-formed sequence is copied as it stands.
void AppendUtf8AsWindows1252(std::string_view text, std::string& out);

/// Converts `text` from UTF-8 to Windows-1252 in place, as above. Leaves a
/// text of ASCII alone without copying it.
void ConvertUtf8ToWindows1252(std::string& text);

/// Appends `text`, read as UTF-8, to `out` as UTF-8: well-formed sequences
/// are copied, every other byte is taken as Windows-1252. How the texts of
/// a drawing that stores UTF-8 are shown.
void AppendUtf8OrWindows1252AsUtf8(std::string_view text, std::string& out);

/// Appends a drawing's text to `out` as UTF-8 for display: read as UTF-8
/// first when `utf8` is set, else as Windows-1252.
inline void AppendDrawingTextAsUtf8(std::string_view text, bool utf8, std::string& out) {
  if (utf8) {
    AppendUtf8OrWindows1252AsUtf8(text, out);
  } else {
    AppendWindows1252AsUtf8(text, out);
  }
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_TEXT_ENCODING_H_
