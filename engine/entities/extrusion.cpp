#include "engine/entities/extrusion.h"

#include <cmath>

#include "engine/errors.h"

namespace tubral {
namespace {

Point3 Cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The largest magnitude of the components of a finite vector.
double LargestComponent(const Point3& v) {
  return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
}

// `v` scaled to length 1. It is first brought near length 1 by a power of
// two, which is exact, so that neither a tiny nor a huge vector loses its
// direction to a length that is denormal or beyond the range.
// REQUIRES: v is finite and not 0.
Point3 Normalized(const Point3& v) {
  const int exponent = std::ilogb(LargestComponent(v));
  const Point3 scaled = {std::ldexp(v.x, -exponent), std::ldexp(v.y, -exponent),
                         std::ldexp(v.z, -exponent)};
  const double length = std::hypot(scaled.x, scaled.y, scaled.z);
  return {scaled.x / length, scaled.y / length, scaled.z / length};
}

}  // namespace

bool Extrusion::MovesPoints() const {
  // The world's own Z axis, of any length, moves nothing.
  if (n[0] == 0 && n[1] == 0 && n[2] > 0) return false;
  if (!std::isfinite(n[0]) || !std::isfinite(n[1]) || !std::isfinite(n[2])) return false;
  return LargestComponent({n[0], n[1], n[2]}) != 0;
}

Point3 Extrusion::ToWorld(Point3 p) const {
  // The mirror image, the usual case, exactly: no rounding on the way.
  if (n[0] == 0 && n[1] == 0 && n[2] == -1) return {-p.x, p.y, -p.z};
  const Point3 nz = Normalized({n[0], n[1], n[2]});
  // The arbitrary axis algorithm: the plane's X axis lies in the world's
  // XY plane unless N is close to the world's Z axis.
  constexpr double kLimit = 1.0 / 64;
  const Point3 ax = Normalized(std::fabs(nz.x) < kLimit && std::fabs(nz.y) < kLimit
                                   ? Cross({0, 1, 0}, nz)
                                   : Cross({0, 0, 1}, nz));
  const Point3 ay = Normalized(Cross(nz, ax));
  const Point3 world = {p.x * ax.x + p.y * ay.x + p.z * nz.x,
                        p.x * ax.y + p.y * ay.y + p.z * nz.y,
                        p.x * ax.z + p.y * ay.z + p.z * nz.z};
  // Coordinates near the end of the double's range may pass it here.
  if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z)) {
    throw OverflowError();
  }
  return world;
}

}  // namespace tubral
