// The work of every entity the scan finds, from the line after its name.
// Each reads only the entity's own groups (entity_walk.h): what the entity
// lacks is missing, never taken from the next one.
#ifndef TUBRAL_ENGINE_ENTITY_HANDLERS_H_
#define TUBRAL_ENGINE_ENTITY_HANDLERS_H_

#include <cstdint>
#include <string_view>

#include "engine/entities/entity_walk.h"
#include "engine/extraction.h"
#include "engine/entities/extrusion.h"

namespace tubral {

/// Where reading an entity stopped, for the scan that goes on behind it.
enum class EntityEnd {
  kScanGoesOn,  // behind the last line read, as after any entity
  kAtCode0,     // CurLine holds the group-code line 0 that ended the
                // entity: the next line is a name
  kInputEnded,  // reading the entity reached the end of the input: the
                // scan would have read those lines and shows the last one
  kNameRead,    // CurLine holds the line after a group-code line 0 (behind
                // a block's attributes): the scan takes it as read
};

/// Where an entity's walk stopped, for the scan.
inline EntityEnd EndOfWalk(const EntityWalk& walk) {
  if (walk.reached_input_end()) return EntityEnd::kInputEnded;
  return walk.at_code0() ? EntityEnd::kAtCode0 : EntityEnd::kScanGoesOn;
}

/// Appends "Zeile N: NAME ohne Punkt übergangen." for the entity `name`
/// named on line `name_line` that has no point, unless the input has ended
/// (a drawing cut short is an error of its own).
void ReportMissingPoint(ExtractionState& state, uint64_t name_line, std::string_view name);

/// Reads an entity of a kind the run does not want as far as a wanted one's
/// first point, so that a bad number there is the same error.
EntityEnd PassEntity(ExtractionState& state, uint64_t name_line);

/// Reads the entity of state.EntityKind named on line `name_line` and
/// writes its records. Points that lie in the entity's own plane are
/// written in world coordinates. A run error on the way writes first what
/// was read before it.
EntityEnd ExtractEntity(ExtractionState& state, uint64_t name_line);

/// Writes the current point with `label` and `trailer`, moved to world
/// coordinates where `direction` moves points; its height is then known
/// (a point without one lies in its plane, at height 0 there).
void WritePlanarRecord(ExtractionState& state, std::string_view label, std::string_view trailer,
                       const Extrusion& direction);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_HANDLERS_H_
