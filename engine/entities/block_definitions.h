// The block definitions of a drawing's BLOCKS section, kept for a run that
// places the contents of its inserts: of each entity only what its records
// need (kind, layer, points, text, a nested insert's placement), its points
// already moved out of the entity's own plane into the block's system.
#ifndef TUBRAL_ENGINE_ENTITIES_BLOCK_DEFINITIONS_H_
#define TUBRAL_ENGINE_ENTITIES_BLOCK_DEFINITIONS_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/entities/entity_group_watch.h"
#include "engine/entities/extrusion.h"
#include "engine/errors.h"
#include "engine/extraction.h"

namespace tubral {

/// A point of a block's entity. One without a height lies at z = 0, or a
/// lightweight polyline's vertex at its elevation, shown or not.
struct ContentPoint {
  double x = 0, y = 0, z = 0;
  bool has_height = false;
};

/// Where an insert puts its block: its point in its own plane, the
/// direction of that plane, and its scale, rotation and grid.
struct InsertPlacement {
  std::string block_name;  // Windows-1252
  ContentPoint point;
  Extrusion direction;
  InsertGroups groups;
  int64_t columns = 1;     // group 70; below 1 counts as 1
};

/// One kept entity of a block.
struct BlockEntity {
  ExtractionState::Kind kind = ExtractionState::Kind::kNone;
  uint32_t layer = 0;        // BlockDefinitions::Layer
  uint32_t first_point = 0;  // in BlockDefinition::points
  uint32_t point_count = 0;
  uint32_t text = 0;         // trailer in BlockDefinition::texts (texts, inserts)
  uint32_t insert = 0;       // in BlockDefinition::inserts (inserts)
};

struct BlockDefinition {
  std::string name;          // Windows-1252, as the drawing writes it
  ContentPoint base;         // the BLOCK's 10/20/30
  bool external = false;     // flag 4: an external reference, no contents here
  std::vector<BlockEntity> entities;
  std::vector<ContentPoint> points;
  std::vector<std::string> texts;
  std::vector<InsertPlacement> inserts;
};

/// A block whose kept definitions passed the memory they may take. what()
/// is "Out of memory (block NAME)".
class BlockMemoryError : public OutOfMemoryError {
 public:
  explicit BlockMemoryError(std::string_view name_utf8);
};

/// The definitions of a run, found by name without regard to case, as CAD
/// programs find them.
class BlockDefinitions {
 public:
  static constexpr uint64_t kMemoryLimit = uint64_t{1} << 30;

  explicit BlockDefinitions(uint64_t memory_limit = kMemoryLimit) : limit_(memory_limit) {}

  /// Starts the definition of the block `name` (Windows-1252); a later one
  /// of a name already defined is kept aside and never found.
  BlockDefinition& Start(std::string_view name);
  /// The layer's index, the layer kept once for all blocks.
  uint32_t LayerIndex(std::string_view layer);
  /// Counts `bytes` more kept for `definition`; throws BlockMemoryError
  /// past the limit.
  void Count(const BlockDefinition& definition, uint64_t bytes);

  /// The definition of the block `name`, or null.
  const BlockDefinition* Find(std::string_view name) const;
  const std::string& Layer(uint32_t index) const { return layers_[index]; }
  bool empty() const { return definitions_.empty(); }

 private:
  uint64_t limit_;
  uint64_t kept_ = 0;
  std::deque<BlockDefinition> definitions_;
  std::unordered_map<std::string, size_t> by_name_;  // case folded
  std::vector<std::string> layers_;
  std::unordered_map<std::string, uint32_t> layer_index_;
};

/// The name with its letters case folded (FoldCase).
std::string FoldedName(std::string_view name);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITIES_BLOCK_DEFINITIONS_H_
