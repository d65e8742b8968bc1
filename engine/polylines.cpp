#include "engine/polylines.h"

#include <charconv>
#include <string_view>

#include "engine/line_operations.h"
#include "engine/numbers.h"
#include "engine/record_writer.h"

namespace tubral {
namespace {

void WriteVertex(ExtractionState& state) {
  char number[24];
  auto end = std::to_chars(number, number + sizeof number, state.PolylineCount).ptr;
  WriteRecord(state, "Polylinie", std::string_view(number, static_cast<size_t>(end - number)));
  ++state.VertexCount;
}

}  // namespace

void ExtractLwPolyline(ExtractionState& state) {
  ++state.PolylineCount;
  WriteVertex(state);
  // Walk the entity line by line; only " 10" lines start a vertex, so width
  // and bulge pairs in between are passed over. The height text of the
  // first vertex is kept for all of them.
  for (;;) {
    if (IsGroupCode(state, state.CurLine, kCode10)) {
      ReadDxfLine(state, state.XText);
      state.XValue = ParseCoordinate(state.XText, state.DecimalMark);
      ReadDxfLine(state, state.CurLine);
      // The Y value stays in CurLine, unlike ReadPointXY: a Y of "  0" ends
      // the polyline at the test below.
      ReadDxfLine(state, state.CurLine);
      AssignBytes(state.YText, state.CurLine);
      state.YValue = ParseCoordinate(state.YText, state.DecimalMark);
      WriteVertex(state);
    }
    if (!IsGroupCode(state, state.CurLine, kCode0)) ReadDxfLine(state, state.CurLine);
    if (IsGroupCode(state, state.CurLine, kCode0)) break;
    if (AtEndOfInput(state)) break;
  }
}

void ExtractPolyline(ExtractionState& state) {
  ++state.PolylineCount;
  for (;;) {
    SkipUntil(state, [](std::string_view line) { return line == "VERTEX" || line == "SEQEND"; });
    if (state.CurLine == "VERTEX") {
      SkipToLine(state, kCode10);
      ReadPointXY(state);
      ReadHeight(state);
      WriteVertex(state);
    }
    if (state.CurLine == "SEQEND") break;
    if (AtEndOfInput(state)) break;
  }
}

}  // namespace tubral
