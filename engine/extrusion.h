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

  /// Whether points stay as they are: N is (0, 0, 1), of length 0 or not
  /// finite. Such entities keep the bytes they always had.
  bool KeepsPoints() const;
  /// The world coordinates of `p`, a point in the entity's own system.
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
/// its flags (group code 70) from the entity's lines, shown in order with
/// their numbers. A group code counts only on a code line of the entity, at
/// an odd distance from its name line, so that a value 210 is never taken
/// for the code; the line after it is its value.
class EntityGroupWatch {
 public:
  /// For the entity whose name stands on line `name_line`.
  EntityGroupWatch(const ExtractionState& state, uint64_t name_line)
      : name_line_(name_line), end_(state) {}

  /// Looks at `line`, numbered `number`. Throws ConversionError or
  /// OverflowError, with the line set, for a direction value that does
  /// not convert. For searches that stop at a code of the entity.
  void See(ExtractionState& state, std::string_view line, uint64_t number) {
    if (pending_ != kNothing) [[unlikely]] {
      TakeValue(state, line, number);
      return;
    }
    // The codes taken are 210, 220, 230, 70 and 66 (" 70", " 66" padded):
    // two or three bytes ending in 0 or 6. This runs for many lines, so
    // most are passed over by their size and last byte alone.
    const size_t n = line.size();
    if (n - 2 > 1 || (line[n - 1] != '0' && line[n - 1] != '6')) return;
    if (((number - name_line_) & 1) == 0) return;
    const char tens = line[n - 2];
    const bool two_digits = n == 2 || line[0] == ' ';
    if (line[n - 1] == '6') {
      if (tens == '6' && two_digits) pending_ = kAttributesFollow;
    } else if (n == 3 && line[0] == '2') {
      if (tens >= '1' && tens <= '3') pending_ = static_cast<Pending>(tens - '1');
    } else if (tens == '7' && two_digits) {
      pending_ = kFlags;
    }
  }

  /// See for reading that may pass the entity's end and the drawing's (the
  /// rest of an entity, a text's search): notes the end marker too.
  void SeeToEnd(ExtractionState& state, std::string_view line, uint64_t number) {
    end_.See(state, line);
    See(state, line, number);
  }

  /// Passes over a code line known to be no group this watch takes, such as
  /// a lightweight polyline's " 10" (faster than See).
  void PassCode() {
    pending_ = kNothing;
    end_.PassLine();
  }

  const Extrusion& direction() const { return direction_; }
  /// The flags of group code 70, 0 when the entity gives none; -1 when the
  /// value is not a whole number.
  int64_t flags() const { return flags_; }
  /// Whether a block insert's group 66 says that attributes follow.
  bool attributes_follow() const { return attributes_follow_ == 1; }

 private:
  enum Pending { kNothing = -1, kNx = 0, kNy = 1, kNz = 2, kFlags = 3, kAttributesFollow = 4 };
  void TakeValue(ExtractionState& state, std::string_view line, uint64_t number);

  uint64_t name_line_;
  EndMarkerWatch end_;
  Pending pending_ = kNothing;
  Extrusion direction_;
  int64_t flags_ = 0;
  int64_t attributes_follow_ = 0;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_EXTRUSION_H_
