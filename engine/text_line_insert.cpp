// Texts, lines and block inserts.
#include <string>

#include "engine/dxf_input.h"
#include "engine/entity_handlers.h"
#include "engine/record_writer.h"

namespace tubral {

void ExtractText(ExtractionState& state) {
  // Padded files are searched for "  1" anywhere in a line, as drawings
  // have always been read; unpadded ones for the bare code on a code line.
  if (state.Style == GroupCodeStyle::kPadded) {
    SkipToLineContaining(state, kCode1.padded);
  } else {
    SkipToLine(state, kCode1);
  }
  ReadDxfLine(state, state.TextValue);
  WriteRecord(state, "TEXT", state.TextValue);
  ++state.TextCount;
}

void ExtractLine(ExtractionState& state) {
  WriteRecord(state, "Linienanfang", "");
  ++state.LinePointCount;
  // Without a start height the line after the start's Y value may already
  // be the end's X group code.
  if (!IsGroupCode(state, state.CurLine, kCode11)) SkipToLine(state, kCode11);
  ReadPointXY(state);
  ReadHeight(state, kCode31);
  WriteRecord(state, "Linienende", "");
  ++state.LinePointCount;
}

void ExtractInsert(ExtractionState& state) {
  WriteRecord(state, kBlockLabel, state.BlockName);
  ++state.BlockCount;
}

}  // namespace tubral
