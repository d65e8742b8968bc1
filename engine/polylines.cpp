#include "engine/polylines.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/byte_strings.h"
#include "engine/entity_kinds.h"
#include "engine/errors.h"
#include "engine/line_operations.h"
#include "engine/numbers.h"
#include "engine/planar_records.h"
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

constexpr std::string_view kVertexLabel = InfoOf(ElementKind::kPolylines).label;

void WriteVertex(ExtractionState& state, const PolylineNumber& number) {
  WriteRecord(state, kVertexLabel, number.text());
  ++state.VertexCount;
}

void WriteHeldVertex(ExtractionState& state, const PolylineNumber& number) {
  WriteHeldRecord(state, kVertexLabel, number.text());
  ++state.VertexCount;
}

// ParseCoordinate of `line`, read where the reader holds it. The vertex's
// record puts its own texts into XText and YText right after, so a text
// gets the line only when the number is bad, and CurLine, not touched on
// the way, then gets `current`, the line it would hold by then, before the
// error goes on. Inline, as it runs for every vertex (a call costs the
// whole run about 3 % more instructions).
inline double ParseViewedCoordinate(ExtractionState& state, std::string_view line,
                                    DecimalForm& form, std::string& text,
                                    std::string_view current) {
  try {
    return ParseCoordinate(line, state.DecimalMark, form);
  } catch (...) {
    AssignBytes(text, line);
    AssignBytes(state.CurLine, current);
    throw;
  }
}

// One vertex's X and Y: the line after `code10` holds X, then come the Y
// group code and the Y value, which is left in `line`. A number the reader
// holds as such (a binary drawing's) is taken as it is, without its text:
// then `line` is the Y group code line before it, which ends the polyline
// as little as a number's text would.
void ReadVertexXY(ExtractionState& state, std::string_view code10, std::string_view& line) {
  if (ReadPointAsIs(state, line)) return;
  if (!ReadNumberAsIs(state, state.XValue, state.XForm)) {
    state.XValue =
        ParseViewedCoordinate(state, ReadLineView(state), state.XForm, state.XText, code10);
  }
  line = ReadLineView(state);
  if (ReadNumberAsIs(state, state.YValue, state.YForm)) return;
  line = ReadLineView(state);
  state.YValue = ParseViewedCoordinate(state, line, state.YForm, state.YText, line);
}

}  // namespace

void ReadLwPolylineStart(ExtractionState& state, EntityGroupWatch* watch,
                         LwElevation& elevation) {
  // The same lines as SkipToLine with " 10"; the line after a " 38" code
  // is the elevation, unless it is that " 10".
  bool after_38 = false;
  SkipUntil(state, [&](std::string_view line, uint64_t number) {
    if (watch != nullptr) watch->See(state, line, number);
    if (IsGroupCodeAt(state.Style, number, line, kCode10)) return true;
    if (after_38) {
      AssignBytes(elevation.text, FullLine(state, line));
      elevation.line = number;
      elevation.present = true;
      after_38 = false;
    } else {
      after_38 = IsGroupCodeAt(state.Style, number, line, kCode38);
    }
    return false;
  });
  double value = 0;
  DecimalForm form;
  if (elevation.present && state.UseElevation) {
    try {
      value = ParseCoordinate(elevation.text, state.DecimalMark, form);
    } catch (RunError& error) {
      error.SetLine(elevation.line);
      throw;
    }
  }
  ReadPointXY(state);
  ReadHeight(state);
  if (elevation.present && state.UseElevation) {
    AssignBytes(state.ZText, elevation.text);
    state.HasHeight = true;
    state.ZValue = value;
    state.ZForm = form;
  }
}

void ExtractLwPolyline(ExtractionState& state, EntityGroupWatch& watch) {
  const PolylineNumber number(++state.Count(ElementKind::kPolylines));
  WriteHeldVertex(state, number);
  // Walk the entity line by line; only " 10" lines start a vertex, so width
  // and bulge pairs in between are passed over. The height text of the
  // first vertex is kept for all of them. The lines are looked at where the
  // reader holds them; CurLine gets the last one when the walk ends. The Y
  // value is the current line after a vertex: a Y of "  0" ends the
  // polyline at the test below.
  const std::string_view code10 =
      state.Style == GroupCodeStyle::kPadded ? kCode10.padded : kCode10.bare;
  std::string_view line = state.CurLine;
  bool is_vertex = IsGroupCode(state, line, kCode10);
  for (;;) {
    if (is_vertex) {
      ReadVertexXY(state, code10, line);
      WriteHeldVertex(state, number);
    }
    if (!IsGroupCode(state, line, kCode0)) {
      line = ReadLineToLookAt(state);
      // Nearly every line read here is a vertex's code: no group to watch.
      is_vertex = IsGroupCode(state, line, kCode10);
      if (is_vertex) {
        watch.PassCode();
      } else {
        watch.SeeToEnd(state, line, state.LineNumber);
      }
    }
    if (IsGroupCode(state, line, kCode0)) break;
    if (AtEndOfInput(state)) break;
  }
  if (line.data() != state.CurLine.data()) KeepLine(state, state.CurLine, FullLine(state, line));
}

void ExtractPolyline(ExtractionState& state, EntityGroupWatch& watch) {
  const PolylineNumber number(++state.Count(ElementKind::kPolylines));
  auto is_vertex_or_end = [](std::string_view line) { return line == "VERTEX" || line == "SEQEND"; };
  // The polyline's own groups, before its first VERTEX, give its direction.
  SkipToEntityName(state, is_vertex_or_end, [&](std::string_view line, uint64_t n) {
    watch.SeeToEnd(state, line, n);
  });
  // 3D polylines (8), polyface (64) and polygon meshes (16) have their
  // vertices in world coordinates already.
  constexpr int64_t kWorldVertices = 8 | 16 | 64;
  const bool to_world = watch.flags() >= 0 && (watch.flags() & kWorldVertices) == 0 &&
                        !watch.direction().KeepsPoints();
  for (;;) {
    if (state.CurLine == "VERTEX") {
      SkipToLine(state, kCode10);
      ReadPointXY(state);
      ReadHeight(state);
      if (to_world) MovePointToWorld(state, watch.direction());
      WriteVertex(state, number);
    }
    if (state.CurLine == "SEQEND") break;
    if (AtEndOfInput(state)) break;
    EndMarkerWatch end(state);
    SkipToEntityName(state, is_vertex_or_end,
                     [&](std::string_view line, uint64_t) { end.See(state, line); });
  }
}

}  // namespace tubral
