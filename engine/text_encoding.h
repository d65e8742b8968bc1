// Conversion of the drawing's single-byte texts for display.
#ifndef TUBRAL_ENGINE_TEXT_ENCODING_H_
#define TUBRAL_ENGINE_TEXT_ENCODING_H_

#include <string>
#include <string_view>

namespace tubral {

/// Appends `text`, read as Windows-1252, to `out` as UTF-8. The five bytes
/// that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
/// control characters of the same number, as Windows converts them.
void AppendWindows1252AsUtf8(std::string_view text, std::string& out);

/// The same, returning a new string.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_TEXT_ENCODING_H_
