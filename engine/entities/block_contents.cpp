/*
 * Expands block inserts into output records. Each insert's definition is looked up, and each
 * entity's stored points are carried through an affine map built from the insert's rotation,
 * scales, array cell, base point and direction. PlaceBlock and PlaceEntity call each other for
 * nested inserts, composing the maps outward-in. placing_ holds the chain of blocks being placed,
 * which catches a block inside itself and nesting past kDeepest. A missing or external block is
 * reported once per folded name, and entities on layer 0 take the inserting layer.
 */
#include "engine/entities/block_contents.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/entity_kinds.h"
#include "engine/read/text_encoding.h"
#include "engine/write/record_writer.h"

namespace tubral {
namespace {

using Kind = ExtractionState::Kind;

// Cosine and sine of `degrees`, exact for whole quarter turns.
void CosSin(double degrees, double& c, double& s) {
  // fmod keeps the sign of `degrees`, so -90 stays -90 and is moved to 270, which hits the exact
  // case (0, -1).
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  if (turn == 0) {
    c = 1, s = 0;
  } else if (turn == 90) {
    c = 0, s = 1;
  } else if (turn == 180) {
    c = -1, s = 0;
  } else if (turn == 270) {
    c = 0, s = -1;
  } else {
    const double radians = turn * (3.14159265358979323846 / 180.0);
    c = std::cos(radians);
    s = std::sin(radians);
  }
}

// A count of columns or rows: below 1 is 1; CAD programs store them in
// 16 bits.
int64_t GridCount(int64_t n) { return std::clamp<int64_t>(n, 1, 32767); }

}  // namespace

// The block name is already UTF-8; too_deep picks between the depth message and the self-insertion
// message.
BlockNestingError::BlockNestingError(std::string_view name_utf8, bool too_deep)
    : RunError("Block " + std::string(name_utf8) +
               (too_deep ? " is nested deeper than 64 blocks" : " inserts itself")) {}

// The map that applies `inner` first and then this one; rows are x, y, z of a 3x4 matrix whose
// unwritten last row is 0 0 0 1, so only this map's own translation is added to column 3.
Affine Affine::Then(const Affine& inner) const {
  Affine out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = m[i][0] * inner.m[0][j] + m[i][1] * inner.m[1][j] + m[i][2] * inner.m[2][j];
      if (j == 3) sum += m[i][3];
      out.m[i][j] = sum;
    }
  }
  return out;
}

Point3 Affine::Apply(const Point3& p) const {
  Point3 out;
  double* const coordinates[3] = {&out.x, &out.y, &out.z};
  for (int i = 0; i < 3; ++i) {
    // + 0.0 makes a zero positive, as a coordinate read as 0 is.
    *coordinates[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3] + 0.0;
  }
  // A coordinate that overflows to infinity or becomes NaN stops the run with OverflowError
  // instead of being written.
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
    throw OverflowError();
  }
  return out;
}

// Maps a block point so that `base` lands on the insert point, shifted by the cell offset.
// Example: rotation 90, scales 2, base (1, 0), point (10, 0), cell (0, 0): c = 0, s = 1, ax = -2,
// ay = 0, the translation is (10, -2), and base (1, 0) goes to (0 + 10, 2 - 2) = (10, 0).
Affine PlacementOf(const InsertPlacement& insert, const ContentPoint& base, int64_t column,
                   int64_t row) {
  const InsertGroups& g = insert.groups;
  double c, s;
  CosSin(g.rotation, c, s);
  const double sx = g.scale[0], sy = g.scale[1], sz = g.scale[2];
  // In the insert's plane: rotate(scale(p - base) + cell offset) + point.
  const double gx = static_cast<double>(column) * g.column_spacing;
  const double gy = static_cast<double>(row) * g.row_spacing;
  const double bz = base.has_height ? base.z : 0;
  const double ax = sx * -base.x + gx, ay = sy * -base.y + gy;
  Affine plane;
  plane.m[0][0] = c * sx, plane.m[0][1] = -s * sy, plane.m[0][2] = 0;
  plane.m[1][0] = s * sx, plane.m[1][1] = c * sy, plane.m[1][2] = 0;
  plane.m[2][0] = 0, plane.m[2][1] = 0, plane.m[2][2] = sz;
  plane.m[0][3] = c * ax - s * ay + insert.point.x;
  plane.m[1][3] = s * ax + c * ay + insert.point.y;
  plane.m[2][3] = sz * -bz + (insert.point.has_height ? insert.point.z : 0);
  // Without a direction that moves points, the plane's own system is the outer one.
  if (!insert.direction.MovesPoints()) return plane;
  // The plane's axes in the outer system, as the arbitrary axis rule puts
  // them.
  Affine axes;
  const Point3 columns[3] = {insert.direction.ToWorld({1, 0, 0}),
                             insert.direction.ToWorld({0, 1, 0}),
                             insert.direction.ToWorld({0, 0, 1})};
  for (int j = 0; j < 3; ++j) {
    axes.m[0][j] = columns[j].x;
    axes.m[1][j] = columns[j].y;
    axes.m[2][j] = columns[j].z;
  }
  // The plane placement runs first, then the turn into the direction's axes.
  return axes.Then(plane);
}

// Each top-level insert starts with an empty chain, the identity map and depth 1; a nesting error
// is given the input file and the line of the insert's name before it is rethrown.
void BlockContents::Place(ExtractionState& state, const InsertPlacement& insert,
                          std::string_view layer, uint64_t name_line) {
  placing_.clear();
  try {
    PlaceBlock(state, insert, Affine{}, false, std::string(layer), 1);
  } catch (BlockNestingError& error) {
    error.SetFile(ErrorFile::kInput);
    error.SetLine(name_line);
    throw;
  }
}

void BlockContents::NoteOnce(ExtractionState& state, std::string_view name,
                             std::string_view says) {
  // Names equal under FoldedName share one note, so each missing or external block is reported a
  // single time.
  if (!noted_.insert(FoldedName(name)).second) return;
  std::string line = "Block ";
  AppendWindows1252AsUtf8(name, line);
  line += says;
  state.Reporter->AppendResultLine(line);
}

void BlockContents::PlaceBlock(ExtractionState& state, const InsertPlacement& insert,
                               const Affine& outer, bool outer_height, const std::string& layer,
                               int depth) {
  const BlockDefinition* block = definitions_.Find(insert.block_name);
  if (block == nullptr) return NoteOnce(state, insert.block_name, " nicht gefunden.");
  if (block->external) {
    return NoteOnce(state, insert.block_name, " ist eine externe Referenz.");
  }
  // The chain holds the blocks being placed from the top insert down; meeting one again means it
  // contains itself.
  if (std::find(placing_.begin(), placing_.end(), block) != placing_.end()) {
    throw BlockNestingError(Windows1252ToUtf8(block->name), false);
  }
  if (depth > kDeepest) throw BlockNestingError(Windows1252ToUtf8(block->name), true);
  placing_.push_back(block);
  // A point without a height gets one where the insert's point, a base
  // point off height 0 or a direction on the way gives one.
  const bool gives_height = outer_height || insert.point.has_height ||
                            (block->base.has_height && block->base.z != 0) ||
                            insert.direction.MovesPoints();
  // GridCount turns 0 or negative counts into 1 and caps 40000 at 32767, so a plain insert is one
  // cell.
  const int64_t rows = GridCount(insert.groups.rows);
  const int64_t columns = GridCount(insert.columns);
  for (int64_t row = 0; row < rows; ++row) {
    for (int64_t column = 0; column < columns; ++column) {
      // The cell's placement runs first, then the map of the inserts around it.
      const Affine map = outer.Then(PlacementOf(insert, block->base, column, row));
      for (const BlockEntity& entity : block->entities) {
        PlaceEntity(state, *block, entity, map, gives_height, layer, depth);
      }
    }
  }
  // Popped so that a sibling insert may place the same block again.
  placing_.pop_back();
}

bool BlockContents::Write(ExtractionState& state, std::string_view label,
                          const std::string& layer, const Affine& map, bool gives_height,
                          const ContentPoint& p, std::string_view trailer) {
  // False when the layer filter drops the record, so callers count only what is written.
  if (state.FilterRecords && !state.Layers.Passes(layer)) return false;
  // A point without a height lies at z = 0, or at its polyline's elevation.
  const Point3 world = map.Apply({p.x, p.y, p.z});
  record_.XValue = world.x;
  record_.YValue = world.y;
  record_.ZValue = world.z;
  record_.HasHeight = p.has_height || gives_height;
  AssignBytes(record_.LayerName, layer);
  WriteRecord(*state.Output, record_, state, label, trailer);
  return true;
}

void BlockContents::PlaceEntity(ExtractionState& state, const BlockDefinition& block,
                                const BlockEntity& entity, const Affine& map, bool gives_height,
                                const std::string& layer, int depth) {
  // Layer 0 inside a block takes the layer of the insert that places it.
  const std::string& own = definitions_.Layer(entity.layer);
  const std::string& on = own == "0" ? layer : own;
  const ContentPoint* points = block.points.data() + entity.first_point;
  const auto chosen = [&](ElementKind kind) {
    return state.ChosenKinds[static_cast<size_t>(kind)];
  };
  switch (entity.kind) {
    case Kind::kLine:
      if (Write(state, InfoOf(ElementKind::kLines).label, on, map, gives_height, points[0], "")) {
        ++state.Count(ElementKind::kLines);
        // The end point is written only when the start passed the filter, and each point written
        // counts as a line.
        if (entity.point_count > 1) {
          Write(state, kLineEndLabel, on, map, gives_height, points[1], "");
          ++state.Count(ElementKind::kLines);
        }
      }
      return;
    case Kind::kCircle:
    case Kind::kArc:
    case Kind::kEllipse:
    case Kind::kPoint: {
      const ElementKind element = ElementOf(entity.kind);
      if (Write(state, InfoOf(element).label, on, map, gives_height, points[0], "")) {
        ++state.Count(element);
      }
      return;
    }
    case Kind::kText:
    case Kind::kMText:
      if (Write(state, entity.kind == Kind::kText ? InfoOf(ElementKind::kTexts).label : "MTEXT",
                on, map, gives_height, points[0], block.texts[entity.text])) {
        ++state.Count(ElementKind::kTexts);
      }
      return;
    case Kind::kLwPolyline:
    case Kind::kPolyline: {
      if (entity.point_count == 0) return;
      if (state.FilterRecords && !state.Layers.Passes(on)) return;
      char number[24];
      // One number per polyline, taken before its vertices, becomes the trailer shared by all of
      // them.
      const char* end =
          std::to_chars(number, number + sizeof number, ++state.Count(ElementKind::kPolylines)).ptr;
      const std::string_view trailer(number, static_cast<size_t>(end - number));
      for (uint32_t i = 0; i < entity.point_count; ++i) {
        Write(state, InfoOf(ElementKind::kPolylines).label, on, map, gives_height, points[i],
              trailer);
        ++state.VertexCount;
      }
      return;
    }
    case Kind::kInsert: {
      const InsertPlacement& insert = block.inserts[entity.insert];
      // The insert's own record is optional, but its contents are placed either way.
      if (chosen(ElementKind::kBlocks)) {
        ContentPoint at = insert.point;
        // The nested insert's point is first turned into its parent block's system by its own
        // direction, and from then on always counts as having a height.
        if (insert.direction.MovesPoints()) {
          const Point3 moved = insert.direction.ToWorld({at.x, at.y, at.has_height ? at.z : 0});
          at = {moved.x, moved.y, moved.z, true};
        }
        if (Write(state, InfoOf(ElementKind::kBlocks).label, on, map, gives_height, at,
                  block.texts[entity.text])) {
          ++state.Count(ElementKind::kBlocks);
        }
      }
      // `on` passes down as the layer that the layer-0 entities of the nested block take.
      PlaceBlock(state, insert, map, gives_height, on, depth + 1);
      return;
    }
    case Kind::kNone:
      return;
  }
}

}  // namespace tubral
