/*
 * Holds records back while a polyline's plane points gather in state.Held, then either releases
 * that output unchanged or drops it and rewrites each point in world coordinates through the
 * direction. Calls run HoldRecords, NoteFirstHeldRecord, then FinishHeldRecords; MovePointToWorld
 * converts one current point.
 */
#include "engine/planar_records.h"

#include "engine/byte_strings.h"
#include "engine/record_writer.h"

namespace tubral {
namespace {

bool HasHeight(const ExtractionState& state) { return state.ZText != "NIL"; }

}  // namespace

void HoldRecords(ExtractionState& state) {
  state.Held->points.clear();
  state.Output->Hold();
}

void NoteFirstHeldRecord(ExtractionState& state, std::string_view label,
                         std::string_view trailer) {
  HeldRecords& held = *state.Held;
  held.label = label;
  AssignBytes(held.trailer, trailer);
  held.has_height = HasHeight(state);
  held.z = held.has_height ? state.ZValue : 0;
}

void FinishHeldRecords(ExtractionState& state, const Extrusion& direction,
                       const double* plane_z) {
  HeldRecords& held = *state.Held;
  // Held output already holds correct records when the direction keeps points, or when no point
  // was gathered.
  if (direction.KeepsPoints() || held.points.empty()) {
    state.Output->Release();
    return;
  }
  state.Output->DropHeld();
  // A height from the first record wins; without it, `plane_z` gives the height when passed, else
  // held.z, which is then 0.
  const double z = held.has_height || plane_z == nullptr ? held.z : *plane_z;
  for (const HeldRecords::PlanePoint& p : held.points) {
    const Point3 world = direction.ToWorld({p.x, p.y, z});
    state.XValue = world.x;
    state.YValue = world.y;
    state.ZValue = world.z;
    // Any text but "NIL" makes the record format ZValue.
    state.ZText = held.has_height ? "" : "NIL";
    WriteRecord(state, held.label, held.trailer);
  }
  held.points.clear();
}

void MovePointToWorld(ExtractionState& state, const Extrusion& direction) {
  const bool has_height = HasHeight(state);
  const Point3 world =
      direction.ToWorld({state.XValue, state.YValue, has_height ? state.ZValue : 0});
  state.XValue = world.x;
  state.YValue = world.y;
  state.ZValue = world.z;
}

}  // namespace tubral
