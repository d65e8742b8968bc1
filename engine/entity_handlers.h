// The kind-specific work of every entity, once the run has read its common
// header (layer, block name, first point and height). Called only when the
// kind's flag is set.
#ifndef TUBRAL_ENGINE_ENTITY_HANDLERS_H_
#define TUBRAL_ENGINE_ENTITY_HANDLERS_H_

#include "engine/extraction.h"

namespace tubral {

/// The Windows-1252 label of a block insertion record ("Blockeinfügepunkt").
inline constexpr char kBlockLabel[] = "Blockeinf\xFCgepunkt";

/// Does the work of state.EntityKind: the centre or position record of a
/// circle, arc, ellipse or point, or one of the handlers below.
void ExtractEntity(ExtractionState& state);

/// TEXT: finds the text string's group code, searching from the line after
/// CurLine, and writes the insertion point with the string as trailer.
void ExtractText(ExtractionState& state);

/// LINE: writes the start point, reads the end point (group codes 11, 21
/// and 31) and writes it with its own height.
void ExtractLine(ExtractionState& state);

/// INSERT: writes the insertion point with the block name as trailer.
void ExtractInsert(ExtractionState& state);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_HANDLERS_H_
