// Both polyline forms: one record per vertex, numbered by polyline.
#ifndef TUBRAL_ENGINE_POLYLINES_H_
#define TUBRAL_ENGINE_POLYLINES_H_

#include "engine/extraction.h"

namespace tubral {

/// The header's search for the first vertex of an LWPOLYLINE when its
/// elevation is wanted: the search for " 10" as usual, then the first point
/// and ReadHeight, but a " 38" line met on the way makes the line after it
/// the height of every vertex (ZText, ZValue). Without one ZText is "NIL".
/// Throws ConversionError or OverflowError for a bad elevation.
void ReadLwPolylineStart(ExtractionState& state);

/// LWPOLYLINE: writes the first vertex of the header and every further
/// " 10" vertex up to the next entity; every vertex repeats the first
/// vertex's height text.
void ExtractLwPolyline(ExtractionState& state);

/// POLYLINE: writes every VERTEX up to SEQEND with that vertex's height.
void ExtractPolyline(ExtractionState& state);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_POLYLINES_H_
