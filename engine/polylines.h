// Both polyline forms: one record per vertex, numbered by polyline.
#ifndef TUBRAL_ENGINE_POLYLINES_H_
#define TUBRAL_ENGINE_POLYLINES_H_

#include <cstdint>
#include <string>

#include "engine/extraction.h"
#include "engine/extrusion.h"

namespace tubral {

/// An LWPOLYLINE's elevation (group code 38) as its header met it.
struct LwElevation {
  bool present = false;
  std::string text;
  uint64_t line = 0;
};

/// The header's search for the first vertex of an LWPOLYLINE: the search
/// for " 10" as usual, each line shown to `watch` (may be null), then the
/// first point and ReadHeight. A " 38" line met on the way gives the
/// elevation, kept in `elevation`; when the run wants elevations it is the
/// height of every vertex (ZText, ZValue), converted at once. Throws
/// ConversionError or OverflowError for a bad one.
void ReadLwPolylineStart(ExtractionState& state, EntityGroupWatch* watch, LwElevation& elevation);

/// LWPOLYLINE: writes the first vertex of the header and every further
/// " 10" vertex up to the next entity, as held records (planar_records.h);
/// every vertex repeats the first vertex's height text. The lines passed
/// over are shown to `watch`.
void ExtractLwPolyline(ExtractionState& state, EntityGroupWatch& watch);

/// POLYLINE: writes every VERTEX up to SEQEND with that vertex's height.
/// The polyline's own lines before its first VERTEX are shown to `watch`;
/// a 2D polyline (no 3D or mesh flag) whose direction moves points writes
/// its vertices in world coordinates.
void ExtractPolyline(ExtractionState& state, EntityGroupWatch& watch);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_POLYLINES_H_
