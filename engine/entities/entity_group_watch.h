// What an entity's groups say of how to read its points: its extrusion
// direction, a classic polyline's flags, whether attributes follow a block
// insert.
#ifndef TUBRAL_ENGINE_ENTITY_GROUP_WATCH_H_
#define TUBRAL_ENGINE_ENTITY_GROUP_WATCH_H_

#include <cstdint>
#include <string_view>

#include "engine/extraction.h"
#include "engine/entities/extrusion.h"

namespace tubral {

/// Collects an entity's extrusion direction and, for a classic polyline,
/// its flags (group code 70) and whether attributes follow a block insert
/// (66), from the groups the entity's walk hands it.
class EntityGroupWatch {
 public:
  /// Whether the watch takes the group `code`.
  static bool Takes(int code) {
    return code == 210 || code == 220 || code == 230 || code == 70 || code == 66;
  }

  /// Takes the value `line`, numbered `number`, of the group `code`, one of
  /// those Takes accepts. Throws ConversionError or OverflowError, with the
  /// line set, for a direction value that does not convert.
  void Take(ExtractionState& state, int code, std::string_view line, uint64_t number);

  const Extrusion& direction() const { return direction_; }
  /// The flags of group code 70, 0 when the entity gives none; -1 when the
  /// value is not a whole number.
  int64_t flags() const { return flags_; }
  /// Whether a block insert's group 66 says that attributes follow.
  bool attributes_follow() const { return attributes_follow_ == 1; }

 private:
  Extrusion direction_;
  int64_t flags_ = 0;
  int64_t attributes_follow_ = 0;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_GROUP_WATCH_H_
