#include <gtest/gtest.h>

#include <cmath>

#include "hero/CameraFollow.h"
#include "hero/HeroTestWorld.h"
#include "hero/ShakeCam.h"

namespace game::test {
namespace {

using tl::Vec3;

template <class T, class V>
void SetRigField(T& component, const char* name, V value) {
  const tl::TypeInfo* type = tl::Types::Of<T>();
  *static_cast<V*>(type->FindField(name)->In(type->fromComponent(&component))) = value;
}

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The game scene's rig: 14 m up, 10 m behind the hero, the camera as its first child.
struct CameraRig {
  explicit CameraRig(Vec3 offset = {0, 0, -10}) {
    hero = world.SpawnHero({3, 0, 4});
    rig = tl::SceneObject::Create("Camera Rig");
    rig->GetTransform().SetPosition({0, 14, 0});
    camera = tl::SceneObject::Create("Main Camera", rig);
    follow = rig->AddComponent<CameraFollow>();
    SetRigField<CameraFollow>(*follow, "_offset", offset);
    shake = rig->AddComponent<ShakeCam>();
    world.ctx.Step();
  }
  Vec3 Rig() const { return rig->GetTransform().Position(); }
  // The camera's tilt about its local x axis, in degrees, positive nose down.
  float Tilt() const {
    tl::Quat q = camera->GetTransform().LocalRotation();
    float angle = tl::Quat::Angle(tl::Quat::Identity(), q);
    return (q * Vec3::Forward()).y < 0 ? angle : -angle;
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
  tl::SceneObject* rig = nullptr;
  tl::SceneObject* camera = nullptr;
  CameraFollow* follow = nullptr;
  ShakeCam* shake = nullptr;
};

class CameraRigTest : public ::testing::Test, public CameraRig {};

TEST_F(CameraRigTest, StartsAboveTheHeroAndEasesAfterHim) {
  ExpectNear(Rig(), {3, 14, -6});
  hero->GetTransform().SetPosition({9, 0, 4});
  world.ctx.Step();
  ExpectNear(Rig(), {3 + 6 * 5 / 60.0f, 14, -6});  // a twelfth of the way at speed 5
  world.ctx.Simulate(3);
  ExpectNear(Rig(), {9, 14, -6});
}

TEST_F(CameraRigTest, ATeleportedHeroTakesTheCameraAlongAtOnce) {
  hero->SetDataFromSaveData({-20, 0, 30}, 50);
  ExpectNear(Rig(), {-20, 14, 20});
}

TEST(CameraFollowTest, AfterTheLevelEndsTheCameraGlidesSlowlyCloser) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    CameraRig c({2, 0, -10});
    c.world.BeginLevel();
    // Where the rig stood when the game announced the end (a win comes a second later).
    Vec3 from;
    bool finished = false;
    tl::Connection finish = c.world.game->OnLevelFinish.Subscribe([&] {
      from = c.Rig();
      finished = true;
    });
    if (won)
      c.world.game->CompleteLevel();
    else
      c.hero->ApplyDamage(1000);
    // Then one frame of the glide: the frame of the announcement, or the next one.
    for (int frame = 0; frame < 120 && !finished; ++frame) c.world.ctx.Step();
    ASSERT_TRUE(finished);
    if (!won) c.world.ctx.Step();
    ExpectNear(from, {5, 14, -6});
    Vec3 target{3 + 2 * 0.65f, 14 * 0.65f, 4 - 10 * 0.65f};
    ExpectNear(c.Rig(), from + (target - from) * (0.5f / 60));
    c.world.ctx.Simulate(20);
    ExpectNear(c.Rig(), target, 0.01f);
  }
}

TEST_F(CameraRigTest, AShakeTiltsTheCameraAlongTheCurveAndEndsLevel) {
  // 1.5 tilts fully one way, -0.5 fully the other, 0.5 not at all.
  SetRigField<ShakeCam>(*shake, "_shakeCurve", tl::AnimationCurve::Linear(0, 1.5f, 1, -0.5f));
  // 10 degrees each way over half a second: each frame's step is a thirtieth of the curve.
  shake->Shake(2, 0.5f);
  EXPECT_NEAR(Tilt(), 10 * (1 - 2 / 30.0f), 0.05f) << "the first step is taken at once";
  world.ctx.Step(14);
  EXPECT_NEAR(Tilt(), 0, 0.05f) << "halfway";
  world.ctx.Step(15);
  EXPECT_NEAR(Tilt(), -10, 0.05f);
  world.ctx.Step();
  EXPECT_EQ(camera->GetTransform().LocalRotation(), tl::Quat::Identity());
}

TEST_F(CameraRigTest, ANewShakeReplacesTheRunningOne) {
  SetRigField<ShakeCam>(*shake, "_shakeCurve", tl::AnimationCurve::Constant(1.5f));
  shake->Shake(1, 2);
  world.ctx.Step(10);
  shake->Shake(3, 0.2f);
  EXPECT_NEAR(Tilt(), 15, 0.01f) << "the constant curve tilts fully at once";
  world.ctx.Step(13);
  EXPECT_EQ(camera->GetTransform().LocalRotation(), tl::Quat::Identity())
      << "ended 0.2 s after the second shake";
  shake->Shake(-1, 1);
  EXPECT_EQ(camera->GetTransform().LocalRotation(), tl::Quat::Identity()) << "negative: ignored";
}

TEST_F(CameraRigTest, AWeakerShakeWaitsForAStrongerOneToEnd) {
  SetRigField<ShakeCam>(*shake, "_shakeCurve", tl::AnimationCurve::Constant(1.5f));
  shake->Shake(2, 0.5f);
  world.ctx.Step(5);
  shake->Shake(0.5f, 2);
  EXPECT_NEAR(Tilt(), 10, 0.01f) << "a footstep does not cut an explosion short";
  world.ctx.Step(40);
  shake->Shake(0.5f, 0.2f);
  EXPECT_NEAR(Tilt(), 2.5f, 0.01f) << "once it ended, weak shakes play again";
}

TEST_F(CameraRigTest, DisablingMidShakeLevelsTheCameraAndFreesTheShake) {
  SetRigField<ShakeCam>(*shake, "_shakeCurve", tl::AnimationCurve::Constant(1.5f));
  shake->Shake(3, 5);
  world.ctx.Step(2);
  shake->SetEnabled(false);
  EXPECT_EQ(camera->GetTransform().LocalRotation(), tl::Quat::Identity());
  shake->SetEnabled(true);
  shake->Shake(0.5f, 0.2f);
  EXPECT_NEAR(Tilt(), 2.5f, 0.01f);
}

}  // namespace
}  // namespace game::test
