/*
 * Checks aiming, grip and recoil on the real hero skins, where the rig test with hand-made bones
 * leaves off. SkinRig spawns a hero with a given skin and facing, begins the level and pushes the
 * stick, and its helpers measure the pose in degrees or in model units. The tests step the world
 * first and then compare gun, palm and arm with what a proper hold allows, before, during and
 * after a shot, and see the solvers switched off on death.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hero/HeroAimIK.h"
#include "hero/HeroShooter.h"
#include "hero/HeroSkin.h"
#include "hero/HeroTestWorld.h"
#include "platform/anim/AimSolver.h"
#include "platform/anim/LimbSolver.h"
#include "platform/core/Random.h"

namespace game::test {
namespace {

using tl::Vec3;

constexpr const char* kChest = "Model/Hips/Spine/Chest/";
// Where the left hand's palm sits under the gun's fore-end, in the gun's own space.
constexpr Vec3 kForeGrip{-0.03f, -0.05f, 0.42f};
// Upper arm and forearm added up, 0.56, the farthest the hand can be from the shoulder.
constexpr float kArmLength = 0.29f + 0.27f;

// The real skin under a hero running sideways, as in a level.
struct SkinRig {
  // The hero is spawned before the level begins, and the stick is pushed last, so he is already
  // running when a test takes its first step.
  explicit SkinRig(int skinId, float yaw) : world(skinId) {
    hero = world.SpawnHero({}, tl::Quat::Euler({0, yaw, 0}));
    skin = hero->GetObject().GetComponentInChildren<HeroSkin>();
    world.BeginLevel();
    world.Stick({1, 0});
  }
  tl::Transform& Bone(const std::string& path) const {
    return skin->GetObject().FindChild(kChest + path)->GetTransform();
  }
  tl::Transform& Gun() const { return skin->Weapon()->GetTransform(); }
  // Skins differ in size. Dividing world distances by this scale lets one set of limits, such as
  // 0.02 for the palm, serve them all.
  float Scale() const {
    return skin->GetObject().FindChild("Model")->GetTransform().LossyScale().x;
  }
  // Turns the grip point from the gun's space into the world, so the distance follows the gun
  // wherever the aim or the recoil takes it.
  float PalmOffGrip() const {
    Vec3 palm = Bone("ArmL/ForearmL/HandL/Hand").Position();
    return Vec3::Distance(palm, Gun().TransformPoint(kForeGrip)) / Scale();
  }
  float ArmReach() const {
    return Vec3::Distance(Bone("ArmL").Position(), Bone("ArmL/ForearmL/HandL").Position()) /
           Scale();
  }
  // Degrees the barrel points above the hero's level forward.
  float GunPitch() const {
    // The forward vector has length one, so its y is the sine of the pitch; a y of 0.087 gives
    // about 5 degrees.
    Vec3 f = Gun().Forward();
    return std::asin(f.y) * 57.2958f;
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroSkin* skin = nullptr;
};

TEST(HeroAimRigTest, TheSoldierHoldsTheGunLevelWithBothHandsAndKicksItUpOnAShot) {
  struct Case {
    int skinId;
    float yaw;
  };
  // The first skin and the largest one, facing different ways.
  for (Case c : {Case{0, 0}, Case{0, 130}, Case{14, -60}}) {
    SCOPED_TRACE(testing::Message() << "skin " << c.skinId << " yaw " << c.yaw);
    SkinRig rig(c.skinId, c.yaw);
    ASSERT_NE(rig.skin->GetObject().FindChild("Model")->GetComponent<HeroAimIK>(), nullptr);
    rig.world.ctx.Step(20);
    Vec3 heading = rig.hero->GetTransform().Forward();
    // Drops the height before comparing, so this angle measures only the turn to the side; pitch
    // has its own check.
    Vec3 flat = Vec3{rig.Gun().Forward().x, 0, rig.Gun().Forward().z}.Normalized();
    EXPECT_LT(Vec3::Angle(flat, heading), 2) << "the gun looks where the hero faces";
    EXPECT_LT(std::abs(rig.GunPitch()), 2) << "and level while he runs";
    EXPECT_LT(rig.PalmOffGrip(), 0.02f) << "the left hand holds the fore-grip";
    // 0.97 of 0.56 is about 0.543, which keeps a bend in the elbow. During the kick the limit is
    // eased to the full length.
    EXPECT_LT(rig.ArmReach(), 0.97f * kArmLength) << "without a locked straight arm";

    tl::Random::Seed(5);
    // Raises the shot event directly, so the recoil runs without the hero having to find an enemy
    // and fire.
    rig.hero->GetObject().GetComponent<HeroShooter>()->OnShot.Invoke(1);
    rig.world.ctx.Simulate(HeroAimIK::kKickTime + 0.001f);
    EXPECT_GT(rig.GunPitch(), 5) << "the recoil throws the barrel up";
    EXPECT_LT(rig.PalmOffGrip(), 0.02f) << "and the left hand goes with it";
    EXPECT_LT(rig.ArmReach(), kArmLength);

    rig.world.ctx.Simulate(HeroAimIK::kReturnTime + 0.05f);
    EXPECT_LT(std::abs(rig.GunPitch()), 2) << "then it sinks back level";
    EXPECT_LT(rig.PalmOffGrip(), 0.02f);
  }
}

TEST(HeroAimRigTest, ADeadSoldierLetsGoOfTheAimSoTheDeathAnimationPlaysAsMade) {
  SkinRig rig(0, 0);
  rig.world.ctx.Step(10);
  // Damage equal to the maximum kills him in one blow, and the components are checked at once,
  // with no step between.
  rig.hero->ApplyDamage(rig.hero->MaxHP());
  ASSERT_FALSE(rig.hero->Alive());
  tl::SceneObject& model = *rig.skin->GetObject().FindChild("Model");
  EXPECT_FALSE(model.GetComponent<HeroAimIK>()->Enabled());
  for (auto* solver : rig.skin->GetObject().GetComponentsInChildren<tl::AimSolver>(true))
    EXPECT_FALSE(solver->Enabled()) << solver->GetObject().Name();
  for (auto* solver : rig.skin->GetObject().GetComponentsInChildren<tl::LimbSolver>(true))
    EXPECT_FALSE(solver->Enabled()) << solver->GetObject().Name();
  // Runs on for thirty frames, so the dead hero is also updated with the aim switched off.
  rig.world.ctx.Step(30);
}

}  // namespace
}  // namespace game::test
