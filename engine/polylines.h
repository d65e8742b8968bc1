// Both polyline forms: one record per vertex, numbered by polyline.
#ifndef TUBRAL_ENGINE_POLYLINES_H_
#define TUBRAL_ENGINE_POLYLINES_H_

#include "engine/extraction.h"

namespace tubral {

/// LWPOLYLINE: writes the first vertex of the header and every further
/// " 10" vertex up to the next entity; every vertex repeats the first
/// vertex's height text.
void ExtractLwPolyline(ExtractionState& state);

/// POLYLINE: writes every VERTEX up to SEQEND with that vertex's height.
void ExtractPolyline(ExtractionState& state);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_POLYLINES_H_
