// Entities drawn in a plane of their own: circles, arcs, texts, block
// inserts and 2D polylines store their points in the entity's coordinate
// system, given by its extrusion direction N (group codes 210, 220, 230).
// This file turns their points into world coordinates with the arbitrary
// axis algorithm of the DXF format; entity_group_watch.h reads N.
#ifndef TUBRAL_ENGINE_EXTRUSION_H_
#define TUBRAL_ENGINE_EXTRUSION_H_

namespace tubral {

/// A point in three dimensions.
struct Point3 {
  double x = 0, y = 0, z = 0;
};

/// The extrusion direction as an entity's groups gave it; a component the
/// entity does not give keeps the default of (0, 0, 1).
struct Extrusion {
  double n[3] = {0, 0, 1};

  /// Whether N moves points to other world coordinates: false when it
  /// points along the world's Z axis (0, 0, 1) at any length, is 0 or is
  /// not finite, whose records are written from the text as read.
  bool MovesPoints() const;
  /// The world coordinates of `p`, a point in the entity's own system; N
  /// counts only by its direction, however small or large it is. Throws
  /// OverflowError when a coordinate is not finite there.
  /// REQUIRES: MovesPoints().
  Point3 ToWorld(Point3 p) const;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_EXTRUSION_H_
