/*
 * Checks a component that spends one frame finding the main camera and from the next on points its
 * object along the camera's forward direction, also when the camera turns or is created late.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "presentation/LookAtCamera.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

using tl::Vec3;

tl::Camera* MakeMainCamera(Vec3 euler) {
  tl::Camera* camera = tl::SceneObject::Create("Eye")->AddComponent<tl::Camera>();
  camera->GetTransform().SetEulerAngles(euler);
  camera->isMain = true;
  return camera;
}

// Between two unit directions this length is close to the angle in radians when small, so it
// serves as a tolerance.
float Apart(Vec3 a, Vec3 b) { return (a - b).Length(); }

TEST(LookAtCameraTest, TheFirstFrameOnlyFindsTheCameraThenTheObjectLooksAlongIt) {
  tl::test::GameTestContext ctx;
  tl::Camera* eye = MakeMainCamera({50, 20, 0});
  auto* label = tl::SceneObject::Create("Label")->AddComponent<LookAtCamera>();
  ctx.Step();
  // Still the default direction: the camera is found in this frame but not yet followed.
  EXPECT_LT(Apart(label->GetTransform().Forward(), Vec3::Forward()), 1e-5f);
  ctx.Step();
  EXPECT_LT(Apart(label->GetTransform().Forward(), eye->GetTransform().Forward()), 1e-4f);
  eye->GetTransform().SetEulerAngles({10, -90, 0});
  ctx.Step();
  EXPECT_LT(Apart(label->GetTransform().Forward(), eye->GetTransform().Forward()), 1e-4f)
      << "it keeps following the camera it found";
}

TEST(LookAtCameraTest, ACameraMadeLaterIsFoundOnALaterFrame) {
  tl::test::GameTestContext ctx;
  auto* label = tl::SceneObject::Create("Label")->AddComponent<LookAtCamera>();
  ctx.Step(2);
  EXPECT_LT(Apart(label->GetTransform().Forward(), Vec3::Forward()), 1e-5f);
  tl::Camera* eye = MakeMainCamera({0, 180, 0});
  // One frame to find the new camera and one to turn towards its direction.
  ctx.Step(2);
  EXPECT_LT(Apart(label->GetTransform().Forward(), eye->GetTransform().Forward()), 1e-4f);
}

}  // namespace
}  // namespace game
