// Both polyline forms: one record per vertex, numbered by polyline.
#ifndef TUBRAL_ENGINE_POLYLINES_H_
#define TUBRAL_ENGINE_POLYLINES_H_

#include <cstdint>

#include "engine/entities/entity_handlers.h"
#include "engine/extraction.h"

namespace tubral {

/// LWPOLYLINE named on line `name_line`: writes every " 10" vertex as held
/// records (planar_records.h), in world coordinates where its direction
/// moves them. Every vertex repeats the first vertex's height, or with
/// elevations wanted, the elevation (38) given before the first vertex.
EntityEnd ExtractLwPolyline(ExtractionState& state, uint64_t name_line);

/// POLYLINE named on line `name_line`: writes every VERTEX up to SEQEND
/// with that vertex's height. A 2D polyline (no 3D or mesh flag) whose own
/// groups give an elevation (30) other than 0 puts all its vertices at that
/// height, and one whose direction moves points writes its vertices in
/// world coordinates.
EntityEnd ExtractPolyline(ExtractionState& state, uint64_t name_line);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_POLYLINES_H_
