/*
 * Holds the out-of-line line operations: a blank-trimming code compare and readers of one line, a
 * coordinate and an X/Y pair. Each reader first takes numbers the reader holds as such, and
 * otherwise falls back to text lines parsed by ParseCoordinate.
 */
#include "engine/read/line_operations.h"

#include "engine/read/line_reader.h"
#include "engine/numbers/numbers.h"

namespace tubral {

bool HoldsCodeWithBlanks(std::string_view line, std::string_view bare) {
  size_t first = 0, last = line.size();
  while (first < last && line[first] == ' ') ++first;
  while (last > first && line[last - 1] == ' ') --last;
  return line.substr(first, last - first) == bare;
}

void ReadDxfLine(ExtractionState& state, std::string& target) {
  KeepLine(state, target, ReadLineView(state));
}

void ReadCoordinate(ExtractionState& state, std::string& text, double& value,
                    DecimalForm& form) {
  if (ReadNumberAsIs(state, value, form)) {
    text.clear();
    // LastRead points at the emptied text, since the number came without one.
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
    // The three lines are taken as one step; LastRead names YText, the Y value's string, though it
    // stays empty.
    state.LastRead = &state.YText;
    return;
  }
  ReadCoordinate(state, state.XText, state.XValue, state.XForm);
  ReadDxfLine(state, state.CurLine);
  ReadCoordinate(state, state.YText, state.YValue, state.YForm);
}

}  // namespace tubral
