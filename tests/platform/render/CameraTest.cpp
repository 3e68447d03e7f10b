/*
 * Checks how a camera maps between world, screen, viewport and ray space, how its matrices agree
 * with that mapping, and how cameras are picked and sorted. The fixture builds each camera on its
 * own scene object, and several tests run the shared table of poses, projections, viewports and
 * targets through it. Expected values come from the camera's own transform or from hand geometry,
 * so a conversion is compared with an independent result or with its inverse. Screen size is
 * static state shared by the tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { Screen::ResetToDefaults(); }
  ~CameraTest() override { Screen::ResetToDefaults(); }

  // The pose is set before the Camera is added, so the component starts on an object that is
  // already placed. The scene object holds the component; tests use the returned pointer without
  // deleting it.
  Camera* MakeCamera(Vec3 position, Vec3 euler, const char* name = "Camera") {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }

  test::EngineTestContext ctx;
};

struct CameraCase {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  Rect viewport;
  RenderTarget target;
};

// Viewports are fractions of the target as x, y, width, height. On the default 1080 by 1920 screen
// the right half has its pixel centre at (810, 960).
const CameraCase kCameras[] = {
    {"straight", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}, {}},
    {"game view from above", {3, 18, -12}, {55, 0, 0}, false, {0, 0, 1, 1}, {}},
    {"turned and rolled", {-4, 2, 7}, {20, 135, 10}, false, {0, 0, 1, 1}, {}},
    {"orthographic", {1, 10, 1}, {90, 30, 0}, true, {0, 0, 1, 1}, {}},
    {"right half of the screen", {0, 5, -5}, {30, 0, 0}, false, {0.5f, 0, 0.5f, 1}, {}},
    {"into a texture", {0, 2, -3}, {10, 0, 0}, false, {0, 0, 1, 1}, {7, 512, 256}},
};

TEST_F(CameraTest, ScreenAndViewportConversionsRoundTrip) {
  // These are in camera space, so z is the expected depth. The point at x = -30 and depth 60 lies
  // outside the default perspective view, whose half width there is about 19.5, so the round trip
  // must hold off screen too.
  const Vec3 points[] = {{0, 0, 5}, {2.5f, -1, 9}, {-30, 4, 60}, {0.1f, 0.2f, 0.4f}};
  for (const CameraCase& c : kCameras) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.position, c.euler);
    cam->orthographic = c.orthographic;
    cam->viewport = c.viewport;
    cam->target = c.target;
    for (Vec3 local : points) {
      Vec3 world = cam->GetTransform().TransformPoint(local);
      Vec3 screen = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance along the forward axis";
      ExpectNear(cam->ScreenToWorldPoint(screen), world);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
    }
  }
}

TEST_F(CameraTest, PointStraightAheadLandsAtTheCentreOfItsView) {
  for (const CameraCase& c : kCameras) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.position, c.euler);
    cam->orthographic = c.orthographic;
    cam->viewport = c.viewport;
    cam->target = c.target;
    Vec3 ahead = c.position + cam->GetTransform().Forward() * 12;
    ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 12});
    Vec2 center = cam->PixelRect().Center();
    // This tolerance is in pixels, which is why it is looser than the one for the 0 to 1 viewport
    // values.
    ExpectNear(cam->WorldToScreenPoint(ahead), {center.x, center.y, 12}, 0.05f);
  }
}

TEST_F(CameraTest, CameraRightIsScreenRightAndUpIsScreenUp) {
  // Yaw 90 looks along world +X, so the camera's right is world -Z.
  Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});
  // Both probes sit one unit off the axis at depth 10, where the half height is 10 * tan(30) =
  // 5.77. They land about 166 pixels from the middle, far beyond any rounding.
  Vec3 ahead{10, 0, 0};
  Vec3 right = cam->WorldToScreenPoint(ahead + Vec3{0, 0, -1});
  Vec3 up = cam->WorldToScreenPoint(ahead + Vec3{0, 1, 0});
  EXPECT_GT(right.x, Screen::Width() / 2.0f);
  EXPECT_NEAR(right.y, Screen::Height() / 2.0f, 1e-2f);
  EXPECT_GT(up.y, Screen::Height() / 2.0f);
  EXPECT_NEAR(up.x, Screen::Width() / 2.0f, 1e-2f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Depth keeps its sign, so callers can tell a point behind the camera from one in front.
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, -4}).z, -4, 1e-4f);
  Vec3 onPlane = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x)) << "a point on the camera plane must not divide by zero";
}

TEST_F(CameraTest, RayThroughTheCentreRunsAlongForwardFromTheNearPlane) {
  Camera* cam = MakeCamera({2, 9, -6}, {50, 20, 0});
  Vec3 forward = cam->GetTransform().Forward();
  Ray ray = cam->ScreenPointToRay(Screen::Size() * 0.5f);
  ExpectNear(ray.direction, forward, 1e-4f);
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(ray.origin, Vec3{2, 9, -6} + forward * cam->nearClip);

  // Any ray passes through the world points of its screen point at every depth.
  Vec2 corner{40, 1800};
  Ray slanted = cam->ScreenPointToRay(corner);
  for (float depth : {1.0f, 25.0f}) {
    Vec3 p = cam->ScreenToWorldPoint({corner.x, corner.y, depth});
    // Depth is measured along the forward axis, but a slanted ray travels further to reach it. The
    // distance along the ray is therefore found by projecting onto its direction, which works only
    // if that direction has unit length.
    float along = Vec3::Dot(p - slanted.origin, slanted.direction);
    ExpectNear(slanted.GetPoint(along), p);
  }
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  for (const CameraCase& c : kCameras) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.position, c.euler);
    // Only pose and projection kind are taken from the table here; viewport and target keep their
    // defaults.
    cam->orthographic = c.orthographic;
    Mat4 viewProjection = cam->ProjectionMatrix() * cam->ViewMatrix();
    Vec3 world = cam->GetTransform().TransformPoint({1.5f, -0.5f, 8});
    Vec3 ndc = viewProjection.TransformPoint(world);
    Vec3 v = cam->WorldToViewportPoint(world);
    // Viewport 0 to 1 becomes clip space -1 to 1: 0.5 maps to 0 and 1 maps to 1.
    EXPECT_NEAR(ndc.x, v.x * 2 - 1, 1e-4f);
    EXPECT_NEAR(ndc.y, v.y * 2 - 1, 1e-4f);
    Vec3 nearPoint = cam->GetTransform().TransformPoint({0, 0, cam->nearClip});
    Vec3 farPoint = cam->GetTransform().TransformPoint({0, 0, cam->farClip});
    // Depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(viewProjection.TransformPoint(nearPoint).z, -1, 1e-3f);
    EXPECT_NEAR(viewProjection.TransformPoint(farPoint).z, 1, 1e-3f);
  }
}

// A mirror camera under the ground looks up through it: the clip plane (the ground, facing up)
// takes the near plane's place, so what lies below the ground is cut and what stands on it is
// drawn, whatever the camera's height and angle.
TEST_F(CameraTest, AClipPlaneCutsWhatLiesOnItsBackSideAndKeepsTheRest) {
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 euler;
  };
  const Case cases[] = {{"steep from below", {0, -14, -10}, {-50, 0, 0}},
                        {"shallow and turned", {4, -3, -6}, {-20, 30, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.position, c.euler);
    // Normal (0, 1, 0) with offset 0 is the plane y = 0. It must be set before the projection
    // matrix is asked for.
    cam->clipPlane = {0, 1, 0, 0};
    Mat4 viewProjection = cam->ProjectionMatrix() * cam->ViewMatrix();
    Vec3 forward = cam->GetTransform().Forward();
    // Points along the view ray, either side of where it crosses the ground.
    float crossing = -c.position.y / forward.y;
    // Takes a distance along the view ray and returns depth after the divide by w. The steep
    // camera is 14 below ground with forward.y = sin(50) = 0.766, so it crosses at about 18.3 and
    // is sampled at 9.1 and 27.4.
    auto depth = [&](float along) {
      Vec4 clip = viewProjection * Vec4{c.position + forward * along, 1};
      return clip.z / clip.w;
    };
    EXPECT_LT(depth(crossing * 0.5f), -1) << "below the ground: cut";
    EXPECT_GT(depth(crossing * 1.5f), -1) << "above the ground: drawn";
    // The replaced near plane must not push visible points past the far end of the range.
    EXPECT_LT(depth(crossing * 1.5f), 1);
    EXPECT_NEAR(depth(crossing), -1, 1e-3f) << "the ground is the new near plane";
    Vec3 v = cam->WorldToViewportPoint(c.position + forward * crossing * 1.5f);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f) << "x and y map as without the plane";
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(cam->Aspect(), 1080.0f / 1920.0f);
  // At 30 degrees of vertical field a point at the top edge stays there in landscape.
  Vec3 top{0, std::tan(30 * kDeg2Rad) * 10, 10};
  // The camera is not rebuilt or told of the new size, so it has to read the screen's current one.
  Screen::SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1920.0f / 1080.0f);
  ExpectNear(cam->WorldToScreenPoint(top), {960, 1080, 10}, 0.05f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  // Created first but never marked main, so it would win if only creation order counted.
  Camera* overlay = MakeCamera({}, {}, "Overlay");
  Camera* first = MakeCamera({}, {}, "First");
  Camera* second = MakeCamera({}, {}, "Second");
  first->isMain = second->isMain = true;
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), second) << "re-enabling puts it after the ones already enabled";
  // The next check comes after a step, so it does not require the object to be gone at once.
  Destroy(&second->GetObject());
  ctx.Step();
  EXPECT_EQ(Camera::Main(), first);
  (void)overlay;
}

TEST_F(CameraTest, CamerasListInDepthOrder) {
  Camera* top = MakeCamera({}, {}, "Top");
  Camera* bottom = MakeCamera({}, {}, "Bottom");
  // Depths run against creation order, so a list in creation order would fail.
  top->depth = 5;
  bottom->depth = -1;
  EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{bottom, top}));
}

}  // namespace
}  // namespace tl
