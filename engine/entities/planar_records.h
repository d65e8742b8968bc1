// The records of an entity drawn in its own plane (a circle, arc, text,
// block insert or lightweight polyline), held back until the entity has
// been read to its end: only then is its extrusion direction known, which
// may follow the points.
#ifndef TUBRAL_ENGINE_PLANAR_RECORDS_H_
#define TUBRAL_ENGINE_PLANAR_RECORDS_H_

#include <string>
#include <string_view>
#include <vector>

#include "engine/extraction.h"
#include "engine/entities/extrusion.h"
#include "engine/write/record_writer.h"

namespace tubral {

/// The held entity's points as read, kept for the run and reused from one
/// entity to the next.
struct HeldRecords {
  struct PlanePoint {
    double x, y;
  };
  std::vector<PlanePoint> points;
  std::string_view label;  // one of the callers' fixed labels
  std::string trailer;
  double z = 0;            // the height every point is transformed with
  bool has_height = false; // whether the records show a height
  // A large polyline's records are not held as bytes past this size, only
  // its points, from which they are written at its end: memory then grows
  // by 16 bytes a vertex, not by a record's length.
  static constexpr size_t kMaxHeldBytes = 4 << 20;
  bool points_only = false;
};

/// Starts holding the records of the entity about to be written.
void HoldRecords(ExtractionState& state);

/// Keeps what all records of the held entity share, from its first one.
void NoteFirstHeldRecord(ExtractionState& state, std::string_view label,
                         std::string_view trailer);

/// WriteRecord for a held entity: writes the record as usual and keeps its
/// point. Every record of one entity has the same label, trailer and height.
inline void WriteHeldRecord(ExtractionState& state, std::string_view label,
                            std::string_view trailer) {
  HeldRecords& held = *state.Held;
  if (held.points.empty()) [[unlikely]] NoteFirstHeldRecord(state, label, trailer);
  if (!held.points_only) {
    WriteRecord(state, label, trailer);
    if (state.Output->held_size() > HeldRecords::kMaxHeldBytes) [[unlikely]] {
      state.Output->DropHeld();
      held.points_only = true;
    }
  }
  // Kept after the record: X and Y were stored one by one just before, and
  // the point is loaded from them as one 16-byte piece, which would wait
  // for those stores.
  held.points.push_back({state.XValue, state.YValue});
}

/// The held entity has ended: its records go out as written when
/// `direction` keeps points as they are, else they are written again in
/// world coordinates. `plane_z`, when given, is the height of the points
/// in their plane for records without one (a lightweight polyline's
/// elevation). Throws InOutError.
void FinishHeldRecords(ExtractionState& state, const Extrusion& direction,
                       const double* plane_z = nullptr);

/// Moves the current point (XValue, YValue and ZValue, or no height without
/// HasHeight) to world coordinates: for the vertices of a classic
/// polyline, whose direction is known before them.
/// REQUIRES: direction.MovesPoints().
void MovePointToWorld(CurrentEntity& entity, const Extrusion& direction);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_PLANAR_RECORDS_H_
