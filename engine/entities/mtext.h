// MTEXT, read as a text on request: its pieces joined and its formatting
// codes taken out, so that the record shows what the drawing displays.
#ifndef TUBRAL_ENGINE_MTEXT_H_
#define TUBRAL_ENGINE_MTEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/entities/entity_handlers.h"
#include "engine/extraction.h"

namespace tubral {

/// The text an MTEXT shows, from its formatted text (group 3 pieces, then
/// group 1, joined): \P and \~ are a blank; \\, \{ and \} the character;
/// braces are left out; \A \C \c \F \f \H \Q \T \W \p up to their ";" are
/// left out, as are \L \l \O \o \K \k \X; \S up to its ";" is a stacked
/// fraction, its parts joined by "/"; \U+XXXX and \M+NXXXX are their
/// character (engine/text/escapes.h, \M+ through `converter`). Every other
/// backslash stays. Works on ASCII or UTF-8, whose sequences hold no ASCII.
std::string MtextPlainText(std::string_view formatted, TextConverter& converter);

/// The same with the system's converter.
std::string MtextPlainText(std::string_view formatted);

/// The plain text of an MTEXT's formatted text as read, in the output's
/// encoding: decoded from the drawing's code page first, so that no trail
/// byte of a character is taken for formatting.
std::string MtextPlainTextForOutput(std::string_view formatted, DrawingTexts& texts);

/// MTEXT named on line `name_line`: reads the entity up to its next
/// group-code line 0 and writes its insertion point with the plain text as
/// trailer, labelled "MTEXT"; its pieces may stand before or after the
/// point.
EntityEnd ExtractMtext(ExtractionState& state, uint64_t name_line);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_MTEXT_H_
