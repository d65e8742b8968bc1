/*
 * Keeps block definitions in a deque, so the references Start returns and the pointers Find gives
 * stay valid as more blocks come. Alongside are an index by case-folded name, one shared list of
 * layer names, and one byte total for the run, checked against the limit.
 */
#include "engine/entities/block_definitions.h"

#include "engine/entities/layer_filter.h"
#include "engine/read/text_encoding.h"

namespace tubral {

BlockMemoryError::BlockMemoryError(std::string_view name_utf8) {
  SetMessage("Out of memory (block " + std::string(name_utf8) + ")");
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

BlockDefinition& BlockDefinitions::Start(std::string_view name) {
  BlockDefinition& definition = definitions_.emplace_back();
  definition.name.assign(name);
  // try_emplace keeps the first definition of a folded name indexed; a later one is stored and
  // counted but never found.
  by_name_.try_emplace(FoldedName(name), definitions_.size() - 1);
  Count(definition, sizeof(BlockDefinition) + 2 * name.size());
  return definition;
}

uint32_t BlockDefinitions::LayerIndex(std::string_view layer) {
  std::string key(layer);
  const auto found = layer_index_.find(key);
  if (found != layer_index_.end()) return found->second;
  const auto index = static_cast<uint32_t>(layers_.size());
  layers_.push_back(key);
  layer_index_.emplace(std::move(key), index);
  // A new layer's bytes join the total without a check; the next Count tests them.
  kept_ += 2 * layer.size() + 64;
  return index;
}

void BlockDefinitions::Count(const BlockDefinition& definition, uint64_t bytes) {
  kept_ += bytes;
  // The total covers the whole run, so the block named is the one whose bytes pass the limit.
  if (kept_ > limit_) throw BlockMemoryError(Windows1252ToUtf8(definition.name));
}

const BlockDefinition* BlockDefinitions::Find(std::string_view name) const {
  const auto found = by_name_.find(FoldedName(name));
  return found == by_name_.end() ? nullptr : &definitions_[found->second];
}

}  // namespace tubral
