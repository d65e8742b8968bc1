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

/// What a block insert says of how it places its block's contents: scale
/// (41, 42, 43), rotation in degrees (50), rows (71; the columns are its
/// flags, 70) and the spacing of columns and rows (44, 45).
struct InsertGroups {
  double scale[3] = {1, 1, 1};
  double rotation = 0;
  int64_t rows = 1;
  double column_spacing = 0, row_spacing = 0;
};

/// Collects an entity's extrusion direction and, for a classic polyline,
/// its flags (group code 70) and whether attributes follow a block insert
/// (66), from the groups the entity's walk hands it; for an insert whose
/// contents are placed, its InsertGroups too.
class EntityGroupWatch {
 public:
  EntityGroupWatch() = default;
  explicit EntityGroupWatch(bool insert_groups) : insert_groups_(insert_groups) {}

  /// Whether the watch takes the group `code`.
  bool Takes(int code) const {
    return code == 210 || code == 220 || code == 230 || code == 70 || code == 66 ||
           (insert_groups_ && IsInsertGroup(code));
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
  const InsertGroups& insert() const { return insert_; }

 private:
  static bool IsInsertGroup(int code) {
    return (code >= 41 && code <= 45) || code == 50 || code == 71;
  }

  bool insert_groups_ = false;
  InsertGroups insert_;
  Extrusion direction_;
  int64_t flags_ = 0;
  int64_t attributes_follow_ = 0;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_GROUP_WATCH_H_
