// The kind-specific work for entities that need more than the common
// header (layer, block name, first point and height) that the run reads.
// Each is called only when its kind's flag is set.
#ifndef TUBRAL_ENGINE_ENTITY_HANDLERS_H_
#define TUBRAL_ENGINE_ENTITY_HANDLERS_H_

#include "engine/extraction.h"

namespace tubral {

/// The Windows-1252 label of a block insertion record ("Blockeinfügepunkt").
inline constexpr char kBlockLabel[] = "Blockeinf\xFCgepunkt";

/// TEXT: finds the text string's group code, searching from the line after
/// CurLine, and writes the insertion point with the string as trailer.
void ExtractText(ExtractionState& state);

/// LINE: writes the start point, reads the end point (group codes 11, 21
/// and 31) and writes it with its own height.
void ExtractLine(ExtractionState& state);

/// INSERT: writes the insertion point with the block name as trailer.
void ExtractInsert(ExtractionState& state);

/// LWPOLYLINE: writes the first vertex of the header and every further
/// " 10" vertex up to the next entity; every vertex repeats the first
/// vertex's height text.
void ExtractLwPolyline(ExtractionState& state);

/// POLYLINE: writes every VERTEX up to SEQEND with that vertex's height.
void ExtractPolyline(ExtractionState& state);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_HANDLERS_H_
