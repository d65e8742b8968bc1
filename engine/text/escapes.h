// The escapes that CAD programs write for characters their code page
// lacks: \U+XXXX (the Unicode character XXXX, four hex digits) and
// \M+NXXXX (the two bytes XXXX of the double-byte page numbered N).
#ifndef TUBRAL_ENGINE_TEXT_ESCAPES_H_
#define TUBRAL_ENGINE_TEXT_ESCAPES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text/text_converter.h"

namespace tubral {

/// When text[i] begins a well-formed escape, appends its character to
/// `out` as UTF-8 and returns the escape's length; else returns 0 and
/// leaves `out` alone. A high surrogate's \U+ directly followed by a low
/// one's is the one character they make; a lone surrogate, too few hex
/// digits, an \M+ of another digit or of bytes the page lacks are no
/// escape. \M+ bytes are converted by `converter`.
size_t AppendEscapeAt(std::string_view text, size_t i, TextConverter& converter,
                      std::string& out);

/// Appends the UTF-8 text `text` to `out` with every well-formed escape
/// decoded; the rest is copied as it stands.
void AppendWithEscapesDecoded(std::string_view text, TextConverter& converter,
                              std::string& out);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_TEXT_ESCAPES_H_
