// The direction math: the arbitrary axis algorithm on both sides of its
// threshold of 1/64, and directions at the ends of the double's range. The
// world points are worked out by hand from the algorithm (the plane's X axis
// is Wy x N when N lies within 1/64 of the world's Z axis, else Wz x N; its
// Y axis is N x Ax).
#include "engine/entities/extrusion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/errors.h"
#include "engine/test_support.h"

namespace tubral {
namespace {

Extrusion Direction(double x, double y, double z) {
  Extrusion e;
  e.n[0] = x;
  e.n[1] = y;
  e.n[2] = z;
  return e;
}

TEST(Extrusion, MovesAPointByTheArbitraryAxisAlgorithm) {
  struct Case {
    const char* name;
    Extrusion direction;
    Point3 world;  // of the point (10, 20, 5) in the entity's plane
  };
  const Case cases[] = {
      // Ax = Wy x N = (c, 0, -a) normalised, Ay about Wy.
      {"x of 0.0156, within 1/64 of Z: the Y branch", Direction(0.0156, 0, 1),
       {10.076773933, 20.0, 4.843410690}},
      {"y of -0.0156, within 1/64 of Z: the Y branch", Direction(0, -0.0156, 1),
       {10.0, 19.919576333, 5.311353754}},
      // Ax = Wz x N = (0, 1, 0), Ay = N x Ax = (-c, 0, a) normalised.
      {"x of 0.0157, beyond 1/64: the Z branch", Direction(0.0157, 0, 1),
       {-19.919045229, 10.0, 5.313345197}},
      {"x of 0.02", Direction(0.02, 0, 0.9998), {-19.895999602, 10.0, 5.398999892}},
      // Ax = (-1, 0, 0), Ay = (0, 0, 1): (x, y, z) lies at (-x, z, y).
      {"upright, (0, 1, 0)", Direction(0, 1, 0), {-10.0, 5.0, 20.0}},
      // Ax = (-0.8, 0.6, 0), Ay = (0, 0, 1).
      {"upright, (0.6, 0.8, 0)", Direction(0.6, 0.8, 0), {-5.0, 10.0, 20.0}},
      {"mirrored", Direction(0, 0, -1), {-10.0, 20.0, -5.0}},
      {"not of length 1", Direction(0, 3, 0), {-10.0, 5.0, 20.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.direction.MovesPoints());
    const Point3 world = c.direction.ToWorld({10, 20, 5});
    EXPECT_NEAR(world.x, c.world.x, 1e-9);
    EXPECT_NEAR(world.y, c.world.y, 1e-9);
    EXPECT_NEAR(world.z, c.world.z, 1e-9);
  }
}

TEST(Extrusion, EveryFiniteDirectionMovesPointsAsItsUnitVector) {
  const Point3 unit = Direction(1, 1, 1).ToWorld({10, 20, 5});
  for (double size : {5e-324, 1e-300, 1e300, 1.7e308}) {
    SCOPED_TRACE(size);
    const Extrusion direction = Direction(size, size, size);
    ASSERT_TRUE(direction.MovesPoints());
    const Point3 world = direction.ToWorld({10, 20, 5});
    EXPECT_NEAR(world.x, unit.x, 1e-12);
    EXPECT_NEAR(world.y, unit.y, 1e-12);
    EXPECT_NEAR(world.z, unit.z, 1e-12);
  }
  // The world's own Z axis at any length, no direction at all, and one that
  // is not a number leave points where they are.
  for (const Extrusion& keeps : {Direction(0, 0, 1), Direction(0, 0, 5), Direction(0, 0, 0),
                                 Direction(NAN, 0, 1), Direction(INFINITY, 0, 0)}) {
    EXPECT_FALSE(keeps.MovesPoints());
  }
}

TEST(Extrusion, AWorldPointBeyondTheDoublesRangeIsAnOverflow) {
  EXPECT_THROW(Direction(1, 1, 1).ToWorld({-1.7e308, -1.7e308, 1.7e308}), OverflowError);
  // In a run, after the records before it, with the error of a number too
  // large for a double.
  using testing::Record;
  const testing::RunOutcome run = testing::RunOn(testing::EntitiesDrawing(
      {"  0", "POINT", "  8", "0", " 10", "1", " 20", "2",
       "  0", "CIRCLE", "  8", "0", " 10", "-1.7e308", " 20", "-1.7e308", " 30", "1.7e308",
       " 40", "1", "210", "1", "220", "1", "230", "1"}));
  EXPECT_EQ(run.error, "Floating point overflow.");
  EXPECT_EQ(run.output, Record("Punkt", "0", "1.000", "2.000", "NIL"));
}

}  // namespace
}  // namespace tubral
