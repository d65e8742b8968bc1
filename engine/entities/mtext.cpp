/*
 * Turns an MTEXT's formatted text into the plain text it displays and writes that as the trailer
 * of the entity's insertion-point record. ExtractMtext walks the entity with its pieces collected.
 * MtextPlainTextForOutput then passes them to MtextPlainText, which drops braces, switches and
 * coded arguments and turns paragraph breaks, stacked fractions and escapes into characters. Text
 * that is not ASCII is first decoded to UTF-8, so that a code-page trail byte is never taken for a
 * backslash or a brace. The result is converted to the output's encoding.
 */
#include "engine/entities/mtext.h"

#include "engine/entities/entity_handlers.h"
#include "engine/entities/record_filter.h"
#include "engine/entity_kinds.h"
#include "engine/entities/entity_walk.h"
#include "engine/read/line_operations.h"
#include "engine/write/record_writer.h"
#include "engine/read/text_encoding.h"
#include "engine/text/escapes.h"

namespace tubral {
namespace {

// Whether the code letter after a backslash takes everything up to its ";".
bool TakesArgument(char code) {
  switch (code) {
    case 'A': case 'C': case 'c': case 'F': case 'f': case 'H':
    case 'Q': case 'T': case 'W': case 'p':
      return true;
    default:
      return false;
  }
}

// Whether the code letter after a backslash is a switch without argument.
bool IsSwitch(char code) {
  switch (code) {
    case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'X':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string MtextPlainText(std::string_view text, TextConverter& converter) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '}') continue;
    // A backslash that is the last byte has no code letter after it, so it is kept as it is.
    if (c != '\\' || i + 1 == text.size()) {
      plain += c;
      continue;
    }
    const char code = text[i + 1];
    if (code == 'P' || code == '~') {
      plain += ' ';
      ++i;
    } else if (code == '\\' || code == '{' || code == '}') {
      plain += code;
      ++i;
    } else if (TakesArgument(code)) {
      // With no ";" the code takes the rest of the text: "\H3" gives an empty result.
      const size_t end = text.find(';', i + 2);
      i = end == std::string_view::npos ? text.size() : end;
    } else if (IsSwitch(code)) {
      ++i;
    } else if (code == 'S') {
      // "\S1^2;" becomes "1/2": the "^" and "#" separators become "/", and every other byte up to
      // the ";" is copied.
      const size_t end = text.find(';', i + 2);
      const size_t stop = end == std::string_view::npos ? text.size() : end;
      for (size_t k = i + 2; k < stop; ++k) {
        const char s = text[k];
        plain += s == '^' || s == '#' ? '/' : s;
      }
      i = stop;
    } else if (const size_t n = AppendEscapeAt(text, i, converter, plain)) {
      i += n - 1;
    } else {
      plain += c;  // a malformed escape and every other backslash stay
    }
  }
  return plain;
}

std::string MtextPlainText(std::string_view formatted) {
  return MtextPlainText(formatted, *MakeSystemTextConverter());
}

std::string MtextPlainTextForOutput(std::string_view formatted, DrawingTexts& texts) {
  // Nearly every MTEXT is ASCII: its formatting is taken out of the bytes.
  if (IsAscii(formatted)) {
    std::string plain = MtextPlainText(formatted, texts.converter());
    texts.Utf8ToOutput(plain);
    return plain;
  }
  // Decoded first: a double-byte page's trail bytes include \, { and }.
  std::string utf8;
  texts.AppendAsUtf8(formatted, utf8);
  std::string plain = MtextPlainText(utf8, texts.converter());
  texts.Utf8ToOutput(plain);
  return plain;
}

EntityEnd ExtractMtext(ExtractionState& state, uint64_t name_line) {
  EntityWalk walk(state, name_line, {.layer = true, .mtext = true}, nullptr);
  // The whole entity is read whether or not it is written, so the walk always ends at the same
  // line.
  if (!walk.ReadTo(10)) {
    ReportMissingPoint(state, name_line, "MTEXT");
    return EndOfWalk(walk);
  }
  walk.ReadPoint(kCode30);
  walk.ReadToEnd();
  if (!WritesEntity(state)) return EndOfWalk(walk);
  state.TextValue = MtextPlainTextForOutput(walk.TakeMtextPieces(), state.Texts);
  WriteRecord(state, "MTEXT", state.TextValue);
  ++state.Count(ElementKind::kTexts);
  return EndOfWalk(walk);
}

}  // namespace tubral
