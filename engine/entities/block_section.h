// The reading of a drawing's BLOCKS section into BlockDefinitions, for a
// run that places the contents of block inserts.
#ifndef TUBRAL_ENGINE_ENTITIES_BLOCK_SECTION_H_
#define TUBRAL_ENGINE_ENTITIES_BLOCK_SECTION_H_

#include "engine/entities/block_definitions.h"
#include "engine/extraction.h"

namespace tubral {

/// Reads the section from the line after its name "BLOCKS" up to its
/// ENDSEC (or the input's end) and keeps in `definitions` the entities of
/// the kinds the run chose (state.ChosenKinds, MTEXT as UseMtext says),
/// block inserts always, ATTDEF never. The model and paper space blocks are
/// not kept: no insert places them. Throws ConversionError or
/// OverflowError for a number of a kept group that does not convert, and
/// BlockMemoryError.
void ReadBlocksSection(ExtractionState& state, BlockDefinitions& definitions);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITIES_BLOCK_SECTION_H_
