// The kind-specific work of every entity, once the run has read its common
// header (layer, block name, first point and height). Called only when the
// kind's flag is set.
#ifndef TUBRAL_ENGINE_ENTITY_HANDLERS_H_
#define TUBRAL_ENGINE_ENTITY_HANDLERS_H_

#include <cstdint>
#include <string_view>

#include "engine/extraction.h"
#include "engine/extrusion.h"
#include "engine/line_operations.h"
#include "engine/polylines.h"

namespace tubral {

/// The layer, for a block insert its name, and unless it is a classic
/// polyline, the first point with its height. Each line the searches read
/// is shown to `watch` (may be null); so is the line after the first point,
/// unless it is the height's code. A lightweight polyline's elevation goes
/// to `elevation`.
void ReadCommonHeader(ExtractionState& state, EntityGroupWatch* watch, LwElevation& elevation);

/// Whether the kind's points lie in the entity's own plane: circles, arcs,
/// texts, block inserts and both polyline forms.
bool IsPlanarKind(ExtractionState::Kind kind);

/// Where reading an entity stopped, for the scan that goes on behind it.
enum class EntityEnd {
  kScanGoesOn,  // behind the last line read, as after any entity
  kInputEnded,  // reading past the entity's points reached the end of the
                // input: the scan would have read those lines and shows
                // the last one
  kNameRead,    // CurLine holds the line after a group-code line 0 (behind
                // a block's attributes): the scan takes it as read
};

/// Reads the rest of an entity, up to its next group-code line 0 or the end
/// of the input, and shows each line read to `see(line, number)`; reads
/// nothing when the input has ended or the line read last is that code 0
/// already. The scan goes on behind the code 0, which is the line before
/// the next entity's name.
template <typename See>
EntityEnd ReadToEntityEnd(ExtractionState& state, See see) {
  if (AtEndOfInput(state) || IsGroupCode(state, *state.LastRead, kCode0)) {
    return EntityEnd::kScanGoesOn;
  }
  SkipUntil(state, [&](std::string_view line, uint64_t number) {
    see(line, number);
    return IsGroupCodeAt(state.Style, number, line, kCode0);
  });
  return AtEndOfInput(state) ? EntityEnd::kInputEnded : EntityEnd::kScanGoesOn;
}

/// Reads the common header of an entity of a planar kind whose name stands
/// on line `name_line`, and does its work (as ExtractEntity) in world
/// coordinates: its records are held until the entity has been read to its
/// end, and written then. A block insert whose attributes follow, in a run
/// that wants them, gets " TAG=VALUE" for each after its name. A run error
/// on the way writes the records held so far, with the direction read by
/// then, before it goes on.
EntityEnd ExtractPlanarEntity(ExtractionState& state, uint64_t name_line);

/// Does the work of an ellipse, point or line once the header has been
/// read: the centre or position record, or ExtractLine.
void ExtractEntity(ExtractionState& state);

/// LINE: writes the start point, reads the end point (group codes 11, 21
/// and 31) and writes it with its own height.
void ExtractLine(ExtractionState& state);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_HANDLERS_H_
