/*
 * Checks which spheres and boxes a frustum lets through, using one fixed camera whose view edges
 * are easy to work out by hand. Sphere cases narrow the frustum to a window of the view, while box
 * cases use the whole view and place each box by a model matrix.
 */
#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshData.h"

namespace tl {
namespace {

// From 10 m before the origin, looking at it: a point at x = 2.89 on the origin's plane is half
// way to the right edge (60 degrees, square).
Mat4 ViewProjection() {
  // The half width at the origin's plane is 10 * tan(30) = 5.77, so x = 2.89 projects to 0.5, or
  // 0.75 across the view.
  return Mat4::PerspectiveLH(60, 1, 0.3f, 100) * Mat4::LookAtLH({0, 0, -10}, {}, Vec3::Up());
}

TEST(FrustumTest, AWindowKeepsOnlyWhatShowsThroughIt) {
  struct Case {
    const char* name;
    // A fraction of the view. The small window spans 0.7 to 0.8 across and 0.45 to 0.55 up, so the
    // point at 0.75, 0.5 is in its middle.
    Rect window;
    Vec3 centre;
    float radius;
    bool seen;
  } cases[] = {
      {"whole view, the middle", {0, 0, 1, 1}, {}, 0.1f, true},
      {"bottom left quarter, inside it", {0, 0, 0.5f, 0.5f}, {-2.89f, -2.89f, 0}, 0.1f, true},
      {"bottom left quarter, the top right", {0, 0, 0.5f, 0.5f}, {2.89f, 2.89f, 0}, 0.1f, false},
      {"bottom left quarter, reaching in", {0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0}, 1.0f, true},
      {"a small window off the middle", {0.7f, 0.45f, 0.1f, 0.1f}, {}, 0.3f, false},
      {"a small window, its point", {0.7f, 0.45f, 0.1f, 0.1f}, {2.89f, 0, 0}, 0.1f, true},
      {"a small window, behind the camera", {0.7f, 0.45f, 0.1f, 0.1f}, {2.89f, 0, -20}, 0.1f,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Frustum(ViewProjection(), c.window).IntersectsSphere(c.centre, c.radius), c.seen);
  }
}

// A flat tile's sphere reaches far out of its plane; its box does not.
TEST(FrustumTest, BoxesAreTestedWhereTheyReachNotByTheirSphere) {
  // The tile's bounding sphere has a radius of about 56.6. Centred 50 behind the camera it would
  // reach past it, yet the box ends at z = -20, still behind the camera at z = -10.
  MeshBounds tile{{-40, -0.005f, -40}, {40, 0.005f, 40}};
  MeshBounds cube{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  Frustum view(ViewProjection());
  struct Case {
    const char* name;
    MeshBounds box;
    Mat4 model;
    bool seen;
  } cases[] = {
      {"a tile behind the camera", tile, Mat4::TRS({0, 0, -60}, {}, Vec3::One()), false},
      {"a tile below the view", tile, Mat4::TRS({0, -50, 20}, {}, Vec3::One()), false},
      {"a tile across the view", tile, Mat4::TRS({0, -2, 20}, {}, Vec3::One()), true},
      {"a cube in the middle", cube, Mat4::Identity(), true},
      {"a cube just past the right edge", cube, Mat4::TRS({6.7f, 0, 0}, {}, Vec3::One()), false},
      {"the same cube turned, its corner in", cube,
       Mat4::TRS({6.7f, 0, 0}, Quat::Euler(0, 45, 0), Vec3::One()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view.IntersectsBox(c.box, c.model), c.seen);
  }
}

}  // namespace
}  // namespace tl
