// The exact volume math behind ray casts, overlaps and closest points.
#include <gtest/gtest.h>

#include "platform/physics/Shape.h"

namespace tl {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

// An empty pose means at the origin and not turned.
struct ClosestCase {
  const char* name;
  Shape shape;
  ShapePose pose;
  Vec3 point;
  Vec3 expected;
};

TEST(ShapeTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
  // The "turned box" case relies on this: its half extent of 2 along local x ends up along world
  // z, so the nearest point to z = -5 is at z = -2.
  ShapePose turned{{10, 0, 0}, Quat::Euler(0, 90, 0)};  // local +x points to world -z
  // Boxes take half extents, spheres a radius, capsules a radius, a full height and an axis that
  // is y unless given. The height includes the caps: 3 puts the top at 1.5. A height of 1 is less
  // than two radii of 1, and the shape falls back to a sphere.
  ClosestCase cases[] = {
      {"box face", Shape::Box({1, 2, 3}), {}, {5, 0, 0}, {1, 0, 0}},
      {"box corner", Shape::Box({1, 1, 1}), {}, {5, 5, -5}, {1, 1, -1}},
      {"inside box", Shape::Box({1, 1, 1}), {}, {0.5f, 0, 0}, {0.5f, 0, 0}},
      {"turned box", Shape::Box({2, 1, 1}), turned, {10, 0, -5}, {10, 0, -2}},
      {"sphere", Shape::Sphere(2), {{0, 1, 0}, {}}, {0, 1, 10}, {0, 1, 2}},
      {"inside sphere", Shape::Sphere(2), {}, {1, 0, 0}, {1, 0, 0}},
      {"capsule side", Shape::Capsule(0.5f, 3), {}, {4, 0.5f, 0}, {0.5f, 0.5f, 0}},
      {"capsule cap", Shape::Capsule(0.5f, 3), {}, {0, 9, 0}, {0, 1.5f, 0}},
      {"capsule along z", Shape::Capsule(1, 4, 2), {}, {0, 0, -9}, {0, 0, -2}},
      {"short capsule is a sphere", Shape::Capsule(1, 1), {}, {0, 5, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(ClosestPointOnShape(c.shape, c.pose, c.point), c.expected);
  }
}

struct RayCase {
  const char* name;
  Shape shape;
  ShapePose pose;
  Vec3 origin, direction;
  float maxDistance;
  // Empty when the ray must miss; the normal is then not compared.
  std::optional<float> distance;
  Vec3 normal;
};

TEST(ShapeTest, RayFindsTheEntryPointAndItsNormal) {
  ShapePose tilted{{0, 0, 10}, Quat::Euler(0, 0, 90)};  // a y capsule lying along x
  // A ray that starts inside a volume reports no hit, neither the entry behind it nor the way out.
  // The reach is checked against the near face: at distance 4 it is missed with 3.9. The lying
  // capsule ends 2 from its middle, so a ray from x = -10 meets it after 8.
  RayCase cases[] = {
      {"box front", Shape::Box({1, 1, 1}), {{0, 0, 5}, {}}, {}, {0, 0, 1}, 100, 4.0f, {0, 0, -1}},
      {"box beyond reach", Shape::Box({1, 1, 1}), {{0, 0, 5}, {}}, {}, {0, 0, 1}, 3.9f, {}, {}},
      {"box missed", Shape::Box({1, 1, 1}), {{3, 0, 5}, {}}, {}, {0, 0, 1}, 100, {}, {}},
      {"box behind", Shape::Box({1, 1, 1}), {{0, 0, -5}, {}}, {}, {0, 0, 1}, 100, {}, {}},
      {"from inside box", Shape::Box({1, 1, 1}), {}, {}, {0, 0, 1}, 100, {}, {}},
      {"sphere", Shape::Sphere(1), {{0, 0, 5}, {}}, {}, {0, 0, 1}, 100, 4.0f, {0, 0, -1}},
      {"from inside sphere", Shape::Sphere(1), {}, {}, {1, 0, 0}, 100, {}, {}},
      {"capsule side",
       Shape::Capsule(0.5f, 2),
       {{0, 0, 5}, {}},
       {},
       {0, 0, 1},
       100,
       4.5f,
       {0, 0, -1}},
      {"capsule cap from above",
       Shape::Capsule(0.5f, 2),
       {},
       {0, 10, 0},
       {0, -1, 0},
       100,
       9.0f,
       {0, 1, 0}},
      {"lying capsule end",
       Shape::Capsule(0.5f, 4),
       tilted,
       {-10, 0, 10},
       {1, 0, 0},
       100,
       8.0f,
       {-1, 0, 0}},
      {"from inside capsule", Shape::Capsule(0.5f, 2), {}, {0, 0.6f, 0}, {1, 0, 0}, 100, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = RaycastShape(c.shape, c.pose, c.origin, c.direction, c.maxDistance);
    // Hit or miss must agree before anything is read: past this line a hit means that the expected
    // distance is there to dereference.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *c.distance, kEps);
    ExpectNear(hit->normal, c.normal);
  }
}

}  // namespace
}  // namespace tl
