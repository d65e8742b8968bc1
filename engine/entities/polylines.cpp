#include "engine/entities/polylines.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/read/byte_strings.h"
#include "engine/read/end_marker_watch.h"
#include "engine/entities/entity_group_watch.h"
#include "engine/entities/entity_walk.h"
#include "engine/entity_kinds.h"
#include "engine/errors.h"
#include "engine/read/line_operations.h"
#include "engine/numbers/numbers.h"
#include "engine/entities/planar_records.h"
#include "engine/entities/record_filter.h"
#include "engine/write/record_writer.h"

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

// The value of a number group the walk kept; a bad one is the error of its
// own line.
double ParseKept(const ExtractionState& state, const KeptNumber& number, DecimalForm& form) {
  try {
    return ParseCoordinate(number.text, state.DecimalMark, form);
  } catch (RunError& error) {
    error.SetLine(number.line);
    throw;
  }
}

// Makes the current point's height the value of `number`, read as it was.
void TakeHeightFrom(ExtractionState& state, const KeptNumber& number, double value,
                    const DecimalForm& form) {
  AssignBytes(state.ZText, number.text);
  state.HasHeight = true;
  state.ZValue = value;
  state.ZForm = form;
}

// The LWPOLYLINE's vertices from its first one, whose code line the walk
// has just found. `elevation` is the 38 given before it.
void WriteLwVertices(ExtractionState& state, EntityWalk& walk, const KeptNumber& elevation) {
  double value = 0;
  DecimalForm form;
  const bool elevated = elevation.present && state.UseElevation;
  if (elevated) value = ParseKept(state, elevation, form);
  walk.ReadPoint(kCode30);
  if (elevated) TakeHeightFrom(state, elevation, value, form);
  const PolylineNumber number(++state.Count(ElementKind::kPolylines));
  WriteHeldVertex(state, number);
  // Only " 10" code lines start a vertex, so width and bulge pairs in
  // between are passed over. The height text of the first vertex is kept
  // for all of them.
  std::string_view line;
  while (walk.ReadTo(10, false)) {
    ReadVertexXY(state, kCode10.padded, line);
    walk.PassPoint();
    WriteHeldVertex(state, number);
  }
}

}  // namespace

EntityEnd ExtractLwPolyline(ExtractionState& state, uint64_t name_line) {
  EntityGroupWatch watch;
  EntityWalk walk(state, name_line, {.layer = true, .number = 38}, &watch);
  if (!walk.ReadTo(10)) {
    ReportMissingPoint(state, name_line, "LWPOLYLINE");
    return EndOfWalk(walk);
  }
  const KeptNumber elevation = walk.number();
  if (!WritesEntity(state)) {
    // Its first point is still read, so that a bad number there is the
    // same error as for a polyline written.
    walk.ReadPoint(kCode30);
    walk.ReadToEnd();
    return EndOfWalk(walk);
  }
  HoldRecords(state);
  try {
    WriteLwVertices(state, walk, elevation);
  } catch (RunError& error) {
    // What was read before an error stays in the output, as for any entity.
    if (error.file() != ErrorFile::kOutput) {
      try {
        FinishHeldRecords(state, watch.direction());
      } catch (...) {
      }
    }
    throw;
  }
  // In a plane that moves, the elevation is where the vertices lie.
  double plane_z = 0;
  DecimalForm form;
  const bool moves = watch.direction().MovesPoints() && elevation.present;
  if (moves) plane_z = ParseKept(state, elevation, form);
  FinishHeldRecords(state, watch.direction(), moves ? &plane_z : nullptr);
  return EndOfWalk(walk);
}

EntityEnd ExtractPolyline(ExtractionState& state, uint64_t name_line) {
  // The polyline's own groups give its direction, flags and elevation.
  EntityGroupWatch watch;
  EntityWalk walk(state, name_line, {.layer = true, .number = 30}, &watch);
  walk.ReadToEnd();
  // Its vertices, entities of their own, are passed over by the scan.
  if (!WritesEntity(state)) return walk.at_code0() ? EntityEnd::kAtCode0 : EntityEnd::kScanGoesOn;
  const PolylineNumber number(++state.Count(ElementKind::kPolylines));
  // 3D polylines (8), polyface (64) and polygon meshes (16) have their
  // vertices in world coordinates already, and no elevation.
  constexpr int64_t kWorldVertices = 8 | 16 | 64;
  const bool flat = watch.flags() >= 0 && (watch.flags() & kWorldVertices) == 0;
  const bool to_world = flat && watch.direction().MovesPoints();
  const KeptNumber& elevation = walk.number();
  double elevation_value = 0;
  DecimalForm elevation_form;
  if (flat && elevation.present) elevation_value = ParseKept(state, elevation, elevation_form);
  const bool elevated = flat && elevation.present && elevation_value != 0;
  // Its vertices follow as entities of their own, up to the SEQEND.
  if (!walk.at_code0()) return EntityEnd::kScanGoesOn;
  for (;;) {
    EndMarkerWatch end(state);
    if (AtEndOfInput(state)) return EntityEnd::kScanGoesOn;
    ReadDxfLine(state, state.CurLine);
    end.See(state, state.CurLine);
    if (state.CurLine == "SEQEND") return EntityEnd::kScanGoesOn;
    if (state.CurLine != "VERTEX") return EntityEnd::kNameRead;
    const uint64_t vertex_line = state.LineNumber;
    EntityWalk vertex(state, vertex_line, {}, nullptr);
    if (vertex.ReadTo(10)) {
      vertex.ReadPoint(kCode30);
      if (elevated) TakeHeightFrom(state, elevation, elevation_value, elevation_form);
      if (to_world) {
        // In a plane that moves, a vertex without a height lies at height 0
        // there, and its world height is known.
        MovePointToWorld(state, watch.direction());
        state.HasHeight = true;
      }
      WriteVertex(state, number);
    } else {
      ReportMissingPoint(state, vertex_line, "VERTEX");
    }
    vertex.ReadToEnd();
    if (!vertex.at_code0()) return EntityEnd::kScanGoesOn;
  }
}

}  // namespace tubral
