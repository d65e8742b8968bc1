// Whether an entity's records are written under the run's layer and space
// filters.
#ifndef TUBRAL_ENGINE_ENTITIES_RECORD_FILTER_H_
#define TUBRAL_ENGINE_ENTITIES_RECORD_FILTER_H_

#include <string_view>

#include "engine/extraction.h"

namespace tubral {

/// Whether an entity in paper space (or not) passes the run's space filter.
inline bool SpacePasses(const AppliedSettings& settings, bool in_paper_space) {
  switch (settings.Space) {
    case DrawingSpace::kAll: return true;
    case DrawingSpace::kModel: return !in_paper_space;
    case DrawingSpace::kPaper: return in_paper_space;
  }
  return true;
}

/// Whether the current entity's records are written: its space and its
/// layer, as known when its first record is due, pass the filters.
inline bool WritesEntity(const ExtractionState& state) {
  if (!state.FilterRecords) [[likely]] return true;
  return SpacePasses(state, state.InPaperSpace) && state.Layers.Passes(state.LayerName);
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITIES_RECORD_FILTER_H_
