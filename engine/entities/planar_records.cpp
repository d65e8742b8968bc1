/*
 * Holds back the records of a planar entity while it is read, then writes them again once its
 * direction is known. HoldRecords resets the kept points and starts holding output.
 * WriteHeldRecord notes the shared label, trailer and height from the first record and keeps each
 * point. FinishHeldRecords either releases the held bytes or drops them and writes every kept
 * point again, moved to world coordinates when the direction moves points.
 */
#include "engine/entities/planar_records.h"

#include "engine/read/byte_strings.h"
#include "engine/write/record_writer.h"

namespace tubral {

void HoldRecords(ExtractionState& state) {
  state.Held->points.clear();
  state.Held->points_only = false;
  state.Output->Hold();
}

void NoteFirstHeldRecord(ExtractionState& state, std::string_view label,
                         std::string_view trailer) {
  HeldRecords& held = *state.Held;
  held.label = label;
  AssignBytes(held.trailer, trailer);
  held.has_height = state.HasHeight;
  held.z = held.has_height ? state.ZValue : 0;
}

void FinishHeldRecords(ExtractionState& state, const Extrusion& direction,
                       const double* plane_z) {
  HeldRecords& held = *state.Held;
  const bool keeps = !direction.MovesPoints();
  // The held bytes stand as written when no point was kept, or when the direction keeps points and
  // the bytes were not dropped for size.
  if (held.points.empty() || (keeps && !held.points_only)) {
    state.Output->Release();
    return;
  }
  state.Output->DropHeld();
  if (keeps) {
    // The records as they were first written; all share the height texts.
    for (const HeldRecords::PlanePoint& p : held.points) {
      state.XValue = p.x;
      state.YValue = p.y;
      WriteRecord(state, held.label, held.trailer);
    }
    held.points.clear();
    return;
  }
  // A record with its own height keeps it. Otherwise plane_z, such as an LWPOLYLINE's elevation,
  // is used, else 0.
  const double z = held.has_height || plane_z == nullptr ? held.z : *plane_z;
  for (const HeldRecords::PlanePoint& p : held.points) {
    const Point3 world = direction.ToWorld({p.x, p.y, z});
    state.XValue = world.x;
    state.YValue = world.y;
    state.ZValue = world.z;
    state.HasHeight = held.has_height;
    WriteRecord(state, held.label, held.trailer);
  }
  held.points.clear();
}

void MovePointToWorld(CurrentEntity& entity, const Extrusion& direction) {
  const Point3 world =
      direction.ToWorld({entity.XValue, entity.YValue, entity.HasHeight ? entity.ZValue : 0});
  entity.XValue = world.x;
  entity.YValue = world.y;
  entity.ZValue = world.z;
}

}  // namespace tubral
