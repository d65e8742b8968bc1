#include "engine/polylines.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/byte_strings.h"
#include "engine/line_operations.h"
#include "engine/numbers.h"
#include "engine/record_writer.h"

namespace tubral {
namespace {

// The current polyline's number in decimal, the trailer of its vertices,
// written once per polyline.
class PolylineNumber {
 public:
  explicit PolylineNumber(uint64_t number)
      : size_(static_cast<size_t>(std::to_chars(text_, text_ + sizeof text_, number).ptr - text_)) {}
  std::string_view text() const { return {text_, size_}; }

 private:
  char text_[24];
  size_t size_;
};

void WriteVertex(ExtractionState& state, const PolylineNumber& number) {
  WriteRecord(state, "Polylinie", number.text());
  ++state.VertexCount;
}

// One vertex's X and Y: the line after `code10` holds X, then come the Y
// group code and the Y value, which is left in `line`. Both are read where
// the reader holds them: the vertex's record puts its own texts into XText
// and YText right after, so they get the texts read only when a number is
// bad. CurLine is not touched on the way; then it too gets the line it
// would hold by then before the error goes on.
void ReadVertexXY(ExtractionState& state, std::string_view code10, std::string_view& line) {
  std::string_view x = ReadLineView(state);
  try {
    state.XValue = ParseCoordinate(x, state.DecimalMark, state.XForm);
  } catch (...) {
    AssignBytes(state.XText, x);
    AssignBytes(state.CurLine, code10);
    throw;
  }
  ReadLineView(state);
  line = ReadLineView(state);
  try {
    state.YValue = ParseCoordinate(line, state.DecimalMark, state.YForm);
  } catch (...) {
    AssignBytes(state.YText, line);
    AssignBytes(state.CurLine, line);
    throw;
  }
}

}  // namespace

void ReadLwPolylineStart(ExtractionState& state) {
  std::string elevation_text;
  double elevation = 0;
  DecimalForm elevation_form;
  bool has_elevation = false, after_38 = false;
  // The same lines as SkipToLine with " 10"; the elevation is converted as
  // soon as it is read, so an error names its line.
  for (;;) {
    ReadDxfLine(state, state.CurLine);
    if (IsGroupCode(state, state.CurLine, kCode10)) break;
    if (after_38) {
      elevation_text = state.CurLine;
      elevation = ParseCoordinate(elevation_text, state.DecimalMark, elevation_form);
      has_elevation = true;
    }
    after_38 = IsGroupCode(state, state.CurLine, kCode38) && !after_38;
    if (AtEndOfInput(state)) break;
  }
  ReadPointXY(state);
  ReadHeight(state);
  if (has_elevation) {
    state.ZText = std::move(elevation_text);
    state.ZValue = elevation;
    state.ZForm = elevation_form;
  }
}

void ExtractLwPolyline(ExtractionState& state) {
  ++state.PolylineCount;
  const PolylineNumber number(state.PolylineCount);
  WriteVertex(state, number);
  // Walk the entity line by line; only " 10" lines start a vertex, so width
  // and bulge pairs in between are passed over. The height text of the
  // first vertex is kept for all of them. The lines are looked at where the
  // reader holds them; CurLine gets the last one when the walk ends. The Y
  // value is the current line after a vertex: a Y of "  0" ends the
  // polyline at the test below.
  const std::string_view code10 =
      state.Style == GroupCodeStyle::kPadded ? kCode10.padded : kCode10.bare;
  std::string_view line = state.CurLine;
  for (;;) {
    if (IsGroupCode(state, line, kCode10)) {
      ReadVertexXY(state, code10, line);
      WriteVertex(state, number);
    }
    if (!IsGroupCode(state, line, kCode0)) line = ReadLineView(state);
    if (IsGroupCode(state, line, kCode0)) break;
    if (AtEndOfInput(state)) break;
  }
  if (line.data() != state.CurLine.data()) KeepLine(state, state.CurLine, line);
}

void ExtractPolyline(ExtractionState& state) {
  ++state.PolylineCount;
  const PolylineNumber number(state.PolylineCount);
  for (;;) {
    SkipUntil(state, [](std::string_view line) { return line == "VERTEX" || line == "SEQEND"; });
    if (state.CurLine == "VERTEX") {
      SkipToLine(state, kCode10);
      ReadPointXY(state);
      ReadHeight(state);
      WriteVertex(state, number);
    }
    if (state.CurLine == "SEQEND") break;
    if (AtEndOfInput(state)) break;
  }
}

}  // namespace tubral
