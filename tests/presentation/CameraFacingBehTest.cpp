/*
 * Checks that an object with the facing component ends each frame with the same world rotation as
 * its camera. Small scenes cover the choice of camera, a turned parent, a camera that turns during
 * the frame and a scene with no camera. The last test uses the real game scene, where a hit on an
 * enemy brings up its health bar and the bar's place is compared with the head in screen space.
 * Rotations are read only after a step, since the component does its work within the frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "game/GameScene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "presentation/CameraFacingBeh.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

using tl::Quat;
using tl::Vec3;

// Leaves room for float rounding when rotations pass through parents; the angles under test are
// far larger.
constexpr float kDegrees = 0.01f;

// Turns a camera during the ordinary frame, as a follow or a shake does.
class CameraTurner : public tl::Behaviour {
 public:
  // Sets the rotation anew each frame, so what a test wrote to the camera before the step is
  // overwritten during it.
  void EveryFrame() override { eye->GetTransform().SetRotation(to); }
  tl::Ref<tl::Camera> eye;
  Quat to;
};

tl::Camera* MakeCamera(const char* name, Vec3 euler, bool main) {
  tl::Camera* camera = tl::SceneObject::Create(name)->AddComponent<tl::Camera>();
  camera->GetTransform().SetEulerAngles(euler);
  camera->isMain = main;
  return camera;
}

TEST(CameraFacingBehTest, TakesTheMainCameraOrItsOwnWhateverItsParentDoes) {
  struct Case {
    const char* what;
    bool ownCamera;
    Vec3 parentEuler;
  };
  for (Case c : {Case{"main camera", false, {0, 0, 0}}, Case{"main camera", false, {0, 135, 20}},
                 Case{"own camera", true, {0, 0, 0}}, Case{"own camera", true, {10, -70, 0}}}) {
    // A new context for each case keeps the cameras of one case out of the next.
    tl::test::GameTestContext ctx;
    tl::Camera* main = MakeCamera("Main", {50, 0, 0}, true);
    tl::Camera* other = MakeCamera("Other", {20, 90, 0}, false);
    tl::SceneObject* parent = tl::SceneObject::Create("Enemy");
    parent->GetTransform().SetEulerAngles(c.parentEuler);
    auto* bar = tl::SceneObject::Create("Bar", parent)->AddComponent<CameraFacingBeh>();
    // Left unset otherwise, so that the check on the camera below also proves the component filled
    // it with the main one.
    if (c.ownCamera) bar->camera = other;
    ctx.Step();
    tl::Camera* expected = c.ownCamera ? other : main;
    EXPECT_EQ(bar->camera.Get(), expected) << c.what;
    // World rotations are compared, so a parent's turn must have been cancelled out, not added.
    EXPECT_LT(Quat::Angle(bar->GetTransform().Rotation(), expected->GetTransform().Rotation()),
              kDegrees)
        << c.what << " under a parent turned " << c.parentEuler.y;
  }
}

TEST(CameraFacingBehTest, FollowsATurnMadeEarlierInTheSameFrame) {
  tl::test::GameTestContext ctx;
  tl::Camera* main = MakeCamera("Main", {50, 0, 0}, true);
  auto* bar = tl::SceneObject::Create("Bar")->AddComponent<CameraFacingBeh>();
  // The bar is created before the turner, yet it must show the rotation the turner sets in this
  // very frame. A bar that read the camera too early would still be at the old pitch of 50
  // degrees.
  auto* turner = tl::SceneObject::Create("Turner")->AddComponent<CameraTurner>();
  turner->eye = main;
  turner->to = Quat::Euler(35, -60, 5);
  ctx.Step();
  EXPECT_LT(Quat::Angle(bar->GetTransform().Rotation(), turner->to), kDegrees);
}

TEST(CameraFacingBehTest, WithoutAnyCameraTheObjectKeepsItsTurn) {
  tl::test::GameTestContext ctx;
  auto* bar = tl::SceneObject::Create("Bar")->AddComponent<CameraFacingBeh>();
  bar->GetTransform().SetEulerAngles({0, 30, 0});
  // Two frames, so that neither a first search for a camera nor a later one disturbs the rotation.
  ctx.Step(2);
  EXPECT_LT(Quat::Angle(bar->GetTransform().Rotation(), Quat::Euler(0, 30, 0)), kDegrees);
}

// The real enemies in the real game scene: after a hit the bar lies flat to the game camera and
// shows above the head, whichever way the enemy faces.
TEST(CameraFacingBehTest, AnEnemysBarFacesTheGameCameraAboveItsHeadAfterAHit) {
  struct Case {
    const char* kind;
    float yaw;
  };
  test::GameScene scene;
  tl::Camera* eye = tl::Camera::Main();
  ASSERT_NE(eye, nullptr);
  for (Case c : {Case{"Simple", 0}, Case{"Simple", 90}, Case{"Bruiser", 200}, Case{"Boss", 300}}) {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef(std::string("Prefabs/Enemies/") + c.kind),
                                         Vec3{2, 0, 4}, Quat::Euler(0, c.yaw, 0));
    ASSERT_NE(o, nullptr) << c.kind;
    scene.ctx.Step();
    // The bar's red strip has to be active after a hit, so the enemy is hurt first and given a
    // frame to show it.
    o->GetComponent<Enemy>()->ApplyHeroMaceDamage(20);
    scene.ctx.Step();
    tl::SceneObject* bar = o->FindChild("HP_enemy");
    tl::SceneObject* red = o->FindChild("HP_enemy/Red/Strip");
    auto* capsule = o->GetComponent<tl::CapsuleCollider>();
    ASSERT_TRUE(bar && red && capsule) << c.kind;
    EXPECT_TRUE(red->ActiveInHierarchy()) << c.kind;
    EXPECT_LT(Quat::Angle(bar->GetTransform().Rotation(), eye->GetTransform().Rotation()), kDegrees)
        << c.kind << " turned " << c.yaw;
    const tl::Transform& strip = red->GetTransform();
    // Half a unit down in the strip's own space is taken as its lower edge. The transform carries
    // it into the world with the bar's scale and tilt.
    Vec3 bottom = eye->WorldToScreenPoint(strip.TransformPoint({0, -0.5f, 0}));
    // The head is the capsule's height above the enemy's position. Both points go to the screen
    // because a tilted camera makes world heights alone misleading.
    Vec3 head =
        eye->WorldToScreenPoint(o->GetTransform().Position() + Vec3{0, capsule->Height(), 0});
    EXPECT_GT(bottom.y, head.y) << c.kind << ": the bar floats clear of the head on screen";
    // Every case spawns at the same spot, so this enemy is removed, and a frame run, before the
    // next one appears.
    tl::Destroy(o);
    scene.ctx.Step();
  }
}

}  // namespace
}  // namespace game
