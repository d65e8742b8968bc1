/*
 * Reads the lines of a drawing through an ExtractionState into strings, coordinates and points. A
 * coordinate first tries the as-is number route. When that declines, the line is kept as text and
 * parsed under state.DecimalMark, which fills a DecimalForm beside the value. A point reads X,
 * then its group-code line into CurLine, then Y. ReadHeight reads the next code line and takes Z
 * only when it matches.
 */
#include "engine/line_operations.h"

#include "engine/line_reader.h"
#include "engine/numbers.h"
#include "engine/text_encoding.h"

namespace tubral {
void ReadDxfLine(ExtractionState& state, std::string& target) {
  KeepLine(state, target, ReadLineView(state));
}

void ReadDxfText(ExtractionState& state, std::string& target) {
  ReadDxfLine(state, target);
  // Conversion works on the line already kept in target.
  if (state.TextsAreUtf8) ConvertUtf8ToWindows1252(target);
}

void SkipToLine(ExtractionState& state, GroupCode code) {
  // One loop for each style, so that the loop itself decides nothing but
  // the line.
  if (state.Style == GroupCodeStyle::kPadded) {
    SkipUntil(state, [text = code.padded](std::string_view line) { return IsShortText(line, text); });
  } else {
    SkipUntil(state, [code](std::string_view line, uint64_t number) {
      return IsGroupCodeAt(GroupCodeStyle::kUnpadded, number, line, code);
    });
  }
}

void SkipToLineContaining(ExtractionState& state, std::string_view text) {
  SkipUntil(state,
            [&](std::string_view line) { return line.find(text) != std::string_view::npos; });
}

void ReadCoordinate(ExtractionState& state, std::string& text, double& value,
                    DecimalForm& form) {
  if (ReadNumberAsIs(state, value, form)) {
    text.clear();
    // No line text is kept on this route, so text stays empty but is still recorded as the last
    // field read.
    state.LastRead = &text;
    return;
  }
  ReadDxfLine(state, text);
  value = ParseCoordinate(text, state.DecimalMark, form);
}

void ReadPointXY(ExtractionState& state) {
  if (std::string_view code_line; ReadPointAsIs(state, code_line)) {
    state.XText.clear();
    state.YText.clear();
    AssignBytes(state.CurLine, code_line);
    // YText becomes the last field read, as on the full route, which ends with Y.
    state.LastRead = &state.YText;
    return;
  }
  ReadCoordinate(state, state.XText, state.XValue, state.XForm);
  ReadDxfLine(state, state.CurLine);
  ReadCoordinate(state, state.YText, state.YValue, state.YForm);
}

void ReadHeight(ExtractionState& state, GroupCode code) {
  // At the end of input CurLine keeps its previous line, and the code check looks at that.
  if (!AtEndOfInput(state)) ReadDxfLine(state, state.CurLine);
  if (IsGroupCode(state, state.CurLine, code)) {
    state.HasHeight = true;
    ReadCoordinate(state, state.ZText, state.ZValue, state.ZForm);
  } else {
    state.HasHeight = false;
  }
}

}  // namespace tubral
