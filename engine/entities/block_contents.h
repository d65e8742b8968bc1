// The contents of block inserts at world coordinates: each insert of the
// entities section writes the records of its block's kept entities, moved
// by the block's base point, the insert's scale, rotation, point and
// direction, nested inserts followed to any depth and a MINSERT's grid
// placed row by row.
#ifndef TUBRAL_ENGINE_ENTITIES_BLOCK_CONTENTS_H_
#define TUBRAL_ENGINE_ENTITIES_BLOCK_CONTENTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/entities/block_definitions.h"
#include "engine/errors.h"
#include "engine/extraction.h"

namespace tubral {

/// A block that inserts itself, directly or through others, or inserts
/// nested deeper than BlockContents::kDeepest. what() is "Block NAME
/// inserts itself" or "Block NAME is nested deeper than 64 blocks".
class BlockNestingError : public RunError {
 public:
  BlockNestingError(std::string_view name_utf8, bool too_deep);
};

/// An affine map of points: x' = m[i][0] x + m[i][1] y + m[i][2] z + m[i][3].
struct Affine {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  /// The map that applies `inner` first, then this one.
  Affine Then(const Affine& inner) const;
  /// `p` mapped; throws OverflowError when a coordinate is not finite.
  Point3 Apply(const Point3& p) const;
};

/// The map of one cell (`column`, `row`) of `insert`, from its block's
/// system (whose base point is `base`) to the system the insert lies in.
/// Rotations by whole quarter turns are exact.
Affine PlacementOf(const InsertPlacement& insert, const ContentPoint& base, int64_t column,
                   int64_t row);

/// The run's block definitions and what placing them has noted.
class BlockContents {
 public:
  static constexpr int kDeepest = 64;

  explicit BlockContents(uint64_t memory_limit = BlockDefinitions::kMemoryLimit)
      : definitions_(memory_limit) {}

  BlockDefinitions& definitions() { return definitions_; }

  /// Writes the records of what `insert`, an insert of the entities section
  /// on `layer` named on line `name_line`, places. The result list notes
  /// once per block one that is not defined or is an external reference.
  /// Throws BlockNestingError (for the input's line `name_line`),
  /// OverflowError or InOutError.
  void Place(ExtractionState& state, const InsertPlacement& insert, std::string_view layer,
             uint64_t name_line);

 private:
  void PlaceBlock(ExtractionState& state, const InsertPlacement& insert, const Affine& outer,
                  bool outer_height, const std::string& layer, int depth);
  void PlaceEntity(ExtractionState& state, const BlockDefinition& block,
                   const BlockEntity& entity, const Affine& map, bool gives_height,
                   const std::string& layer, int depth);
  // Writes one record of `element` (or `label`) at `p` mapped; false when
  // the layer filter keeps it back.
  bool Write(ExtractionState& state, std::string_view label, const std::string& layer,
             const Affine& map, bool gives_height, const ContentPoint& p,
             std::string_view trailer);
  void NoteOnce(ExtractionState& state, std::string_view name, std::string_view says);

  BlockDefinitions definitions_;
  std::unordered_set<std::string> noted_;  // case-folded names
  std::vector<const BlockDefinition*> placing_;
  CurrentEntity record_;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITIES_BLOCK_CONTENTS_H_
