// The work of each entity kind; polylines have their own file.
#include "engine/entity_handlers.h"

#include <string>

#include "engine/line_operations.h"
#include "engine/polylines.h"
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
  ReadDxfText(state, state.TextValue);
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

using Kind = ExtractionState::Kind;

void ExtractEntity(ExtractionState& state) {
  switch (state.EntityKind) {
    case Kind::kCircle:
      WriteRecord(state, "Kreiszentrum", "");
      ++state.CircleCount;
      break;
    case Kind::kArc:
      WriteRecord(state, "Bogenzentrum", "");
      ++state.ArcCount;
      break;
    case Kind::kEllipse:
      WriteRecord(state, "Ellipsenmittelpunkt", "");
      ++state.EllipseCount;
      break;
    case Kind::kPoint:
      WriteRecord(state, "Punkt", "");
      ++state.PointCount;
      break;
    case Kind::kText: ExtractText(state); break;
    case Kind::kLine: ExtractLine(state); break;
    case Kind::kInsert: ExtractInsert(state); break;
    case Kind::kLwPolyline: ExtractLwPolyline(state); break;
    case Kind::kPolyline: ExtractPolyline(state); break;
    case Kind::kNone: break;
  }
}

}  // namespace tubral
