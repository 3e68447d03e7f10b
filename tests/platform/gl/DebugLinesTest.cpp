/*
 * Draws debug lines over a lit cube and looks for red pixels where the camera should put them.
 * DrawOverCube renders the scene, adds the lines and reads the frame back; PixelOf turns a world
 * point into the pixel that RedNear searches around.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/gl/DebugLines.h"
#include "platform/render/gl/DrawItem.h"

namespace tl::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};

class DebugLinesTest : public GlFixture {
 protected:
  // A grey cube at the origin seen from above and behind, then the lines over it.
  Bitmap DrawOverCube(DebugLines& lines, const RenderView& view) {
    Mesh cube(MeshPrimitives::Box());
    Material grey = Lit(Color{0.5f, 0.5f, 0.5f, 1});
    DrawItem item{&cube, &grey, Mat4::Identity()};
    renderer().Render(view, {&item, 1});
    // Has to follow Render, since the lines are tested against the depth the scene leaves behind.
    lines.Draw(renderer(), view);
    return renderer().ReadPixels();
  }

  // The line is two pixels wide, so look in a small square around where it should be.
  static bool RedNear(const Bitmap& frame, Vec2 pixel) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        Rgba8 c = At(frame, {pixel.x + dx, pixel.y + dy});
        // Strict enough to reject the grey cube, whose channels are equal, and the mostly blue
        // clear colour.
        if (c.r > 200 && c.g < 40 && c.b < 40) return true;
      }
    return false;
  }
};

TEST_F(DebugLinesTest, ShapesLandWhereTheCameraProjectsThem) {
  struct Case {
    const char* name;
    void (*add)(DebugLines&);
    // A world point that must lie on the drawn shape. The box takes half extents, so 0.5, 0.5,
    // -2.5 is on its upper edge nearest the camera; the sphere's point is its top.
    Vec3 onLine;
  };
  const Case cases[] = {
      {"line",
       [](DebugLines& l) {
         l.AddLine({-3, 0, -2}, {3, 0, -2}, kRed);
       },
       {1.5f, 0, -2}},
      {"box",
       [](DebugLines& l) {
         l.AddBox({0, 0, -2}, {1, 0.5f, 0.5f}, Quat{}, kRed);
       },
       {0.5f, 0.5f, -2.5f}},
      {"sphere",
       [](DebugLines& l) {
         l.AddSphere({2, 0, 0}, 1, Quat{}, kRed);
       },
       {2, 1, 0}},
      {"capsule",
       [](DebugLines& l) {
         l.AddCapsule({-2, 1, 0}, 0.5f, 2, 1, Quat{}, kRed);
       },
       {-2.5f, 1, 0}},
  };
  RenderView view = ViewFrom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DebugLines lines;
    c.add(lines);
    Bitmap frame = DrawOverCube(lines, view);
    EXPECT_TRUE(RedNear(frame, PixelOf(view, c.onLine))) << Save(frame, c.name);
    // Well away from every shape: the clear colour, untouched.
    EXPECT_EQ(At(frame, {4, 4}), Rgba8::From(view.clearColor));
  }
}

TEST_F(DebugLinesTest, SceneDepthHidesLinesBehindGeometry) {
  RenderView view = ViewFrom();
  DebugLines lines;
  lines.AddLine({-3, 0, 0.6f}, {3, 0, 0.6f}, kRed);  // runs just behind the cube
  Bitmap frame = DrawOverCube(lines, view);
  EXPECT_FALSE(RedNear(frame, PixelOf(view, {0, 0, 0.6f}))) << Save(frame, "behind-cube");
  // Clear of the cube on the same line, which proves that the line was drawn and only its middle
  // was hidden.
  EXPECT_TRUE(RedNear(frame, PixelOf(view, {2.5f, 0, 0.6f})));
}

TEST_F(DebugLinesTest, NewFrameStartsEmpty) {
  DebugLines lines;
  lines.AddBox({}, Vec3::One(), Quat{}, kRed);
  // One line for each edge of the box.
  EXPECT_EQ(lines.Count(), 12);
  // This call is what empties the list, so lines have to be added again after it.
  lines.Input();
  EXPECT_EQ(lines.Count(), 0);
  RenderView view = ViewFrom();
  Bitmap frame = DrawOverCube(lines, view);
  // A corner of the removed box, well outside the unit cube, so nothing else could hide a leftover
  // line.
  EXPECT_FALSE(RedNear(frame, PixelOf(view, {1, 1, -1})));
}

}  // namespace
}  // namespace tl::test
