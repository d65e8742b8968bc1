// Entities drawn in a plane of their own: circles, arcs, texts, block
// inserts and 2D polylines store their points in the entity's coordinate
// system, given by its extrusion direction N (group codes 210, 220, 230).
// This file reads N from an entity's lines and turns its points into world
// coordinates with the arbitrary axis algorithm of the DXF format.
#ifndef TUBRAL_ENGINE_EXTRUSION_H_
#define TUBRAL_ENGINE_EXTRUSION_H_

#include <cstdint>
#include <string_view>

#include "engine/extraction.h"

namespace tubral {

/// A point in three dimensions.
struct Point3 {
  double x = 0, y = 0, z = 0;
};

/// The extrusion direction as an entity's groups gave it; a component the
/// entity does not give keeps the default of (0, 0, 1).
struct Extrusion {
  double n[3] = {0, 0, 1};

  /// Whether points stay as they are: N is (0, 0, 1), 0 or not finite.
  /// Such entities keep the bytes they always had.
  bool KeepsPoints() const;
  /// The world coordinates of `p`, a point in the entity's own system; N
  /// counts only by its direction, however small or large it is. Throws
  /// OverflowError when a coordinate is not finite there.
  /// REQUIRES: !KeepsPoints().
  Point3 ToWorld(Point3 p) const;
};

/// Whether `line` holds 0 with nothing but blanks around it, as the group
/// code 0 stands in any padding.
inline bool IsZeroWithBlanks(std::string_view line) {
  size_t i = 0;
  const size_t n = line.size();
  while (i < n && line[i] == ' ') ++i;
  if (i == n || line[i] != '0') return false;
  for (++i; i < n; ++i) {
    if (line[i] != ' ') return false;
  }
  return true;
}

/// Notices the drawing's end marker: a line "EOF" right after a line that
/// holds 0 (with or without blanks around it). Shown the lines in order,
/// it sets state.EndMarkerSeen.
class EndMarkerWatch {
 public:
  /// Starts behind the line read last, state.LastRead.
  explicit EndMarkerWatch(const ExtractionState& state)
      : after_zero_(IsZeroWithBlanks(*state.LastRead)) {}
  void See(ExtractionState& state, std::string_view line) {
    if (after_zero_ && line.size() == 3 && line == "EOF") state.EndMarkerSeen = true;
    after_zero_ = line.size() <= 16 && IsZeroWithBlanks(line);
  }
  /// See for a line known to hold more than a 0.
  void PassLine() { after_zero_ = false; }

 private:
  bool after_zero_;
};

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

#endif  // TUBRAL_ENGINE_EXTRUSION_H_
