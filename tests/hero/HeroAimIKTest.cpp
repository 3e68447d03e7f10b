/*
 * Runs the aiming chain on a small rig written as JSON: the spine turns the gun towards a target,
 * the left arm is solved to follow the right hand, and a shot moves the target to produce recoil.
 * The rig is loaded as a template from scratch assets, with its bones wired by path. One test
 * compares the left hand's place on the gun before and after aiming, the other follows the
 * target's local position through a kick and its return.
 */
#include <gtest/gtest.h>

#include "hero/HeroAimIK.h"
#include "hero/HeroShooter.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "support/GameTestContext.h"
#include "support/ScratchAssets.h"

namespace game::test {
namespace {

using tl::Vec3;

// A shooter over a small rig: the spine turns the right hand and the gun towards the target;
// the left arm hangs from the body, beside the spine's pivot, with its elbow bent.
constexpr const char* kRig = R"({
  "name": "Shooter",
  "components": [{"type": "HeroShooter"}],
  "children": [{
    "name": "Model",
    "components": [
      {"type": "AimSolver", "bones": [{"ref": "Model/Spine"}], "aimed": {"ref": "Model/Spine/HandR/Gun"},
       "target": {"ref": "Model/Aim/Target"}},
      {"type": "LimbSolver", "upper": {"ref": "Model/ArmL"}, "middle": {"ref": "Model/ArmL/ForearmL"},
       "end": {"ref": "Model/ArmL/ForearmL/HandL"}},
      {"type": "HeroAimIK", "aim": {"ref": "Model"}, "leftArmIK": {"ref": "Model"},
       "leftHand": {"ref": "Model/ArmL/ForearmL/HandL"}, "rightHand": {"ref": "Model/Spine/HandR"},
       "_target": {"ref": "Model/Aim/Target"}, "_targetShotPower": 10}
    ],
    "children": [
      {"name": "Spine", "position": [0, 1.4, 0],
       "children": [{"name": "HandR", "position": [0.3, 0, 0.4],
                     "children": [{"name": "Gun", "position": [0, 0, 0.3]}]}]},
      {"name": "ArmL", "position": [0, 1.4, 0],
       "children": [{"name": "ForearmL", "position": [0, 0, 0.3],
                     "children": [{"name": "HandL", "position": [0.25, 0, 0.1],
                                   "rotation": [0, 30, 0]}]}]},
      {"name": "Aim", "position": [4, 1.4, 3], "children": [{"name": "Target"}]}
    ]
  }]
})";

// The template must be written before it is instantiated. The references to bones and components
// are looked up once and belong to the scene, not to this struct.
struct Rig {
  Rig() {
    scratch.Write("Rig.json", kRig);
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Rig"));
    model = o->FindChild("Model");
    aim = model->GetComponent<HeroAimIK>();
    shooter = o->GetComponent<HeroShooter>();
    target = &model->FindChild("Aim/Target")->GetTransform();
  }
  // Paths start below Model, and a wrong one is dereferenced unchecked.
  tl::Transform& Bone(const char* path) const { return model->FindChild(path)->GetTransform(); }

  tl::test::GameTestContext ctx;
  tl::test::ScratchAssets scratch{"hero-aim"};
  tl::SceneObject* model = nullptr;
  HeroAimIK* aim = nullptr;
  HeroShooter* shooter = nullptr;
  tl::Transform* target = nullptr;
};

TEST(HeroAimIKTest, TheLeftHandStaysOnTheGunWhenTheAimTurnsTheRightHand) {
  Rig rig;
  ASSERT_NE(rig.aim, nullptr);
  tl::Transform& right = rig.Bone("Spine/HandR");
  tl::Transform& left = rig.Bone("ArmL/ForearmL/HandL");
  // The hold is recorded in the right hand's own space before the first step, while the rig is
  // still in its authored pose. Position and rotation relative to that hand should survive any
  // turn of the spine.
  Vec3 held = right.InverseTransformPoint(left.Position());
  tl::Quat grip = tl::Quat::Inverse(right.Rotation()) * left.Rotation();
  rig.ctx.Step();

  tl::Transform& gun = rig.Bone("Spine/HandR/Gun");
  // The target lies 4 to the side and 3 ahead of the spine, roughly 53 degrees off forward, so the
  // 20 degrees asked of the right hand below are exceeded only if the spine really turned.
  Vec3 toTarget = (rig.target->Position() - gun.Position()).Normalized();
  EXPECT_LT(Vec3::Angle(gun.Forward(), toTarget), 1) << "the body aims";
  EXPECT_GT(Vec3::Angle(right.Forward(), Vec3::Forward()), 20) << "and the right hand moved";
  EXPECT_LT(Vec3::Distance(right.InverseTransformPoint(left.Position()), held), 0.01f);
  tl::Quat gripNow = tl::Quat::Inverse(right.Rotation()) * left.Rotation();
  EXPECT_LT(tl::Quat::Angle(gripNow, grip), 1);
}

TEST(HeroAimIKTest, AShotKicksTheAimPointUpThenItSinksBackToRest) {
  Rig rig;
  rig.ctx.Step();
  // A fixed seed makes the random kick the same on each run.
  tl::Random::Seed(3);
  rig.shooter->OnShot.Invoke(1);
  EXPECT_TRUE(rig.aim->RecoilRunning());
  // The extra millisecond carries the clock past the end of the kick, so the frame that finishes
  // it is included.
  rig.ctx.Simulate(HeroAimIK::kKickTime + 0.001f);
  Vec3 kick = rig.target->LocalPosition();
  EXPECT_FALSE(rig.aim->RecoilRunning());
  // With a power of 10 the kick is at least 8. One frame of sinking takes 10 / 0.3 / 60, about
  // 0.56, which leaves 7.44, just above the limit.
  EXPECT_GE(kick.y, 7.4f) << "at least 0.8 of the power, less the first frame of sinking";
  EXPECT_LE(kick.y, 10);
  EXPECT_LE(std::abs(kick.x), 2);
  EXPECT_EQ(kick.z, 0);

  // It sinks along a straight line at power / 0.3 a second.
  rig.ctx.Step();
  Vec3 after = rig.target->LocalPosition();
  EXPECT_NEAR(kick.Length() - after.Length(), 10 / HeroAimIK::kReturnTime * tl::test::kTestFrame,
              1e-3f);
  // An unchanged direction means that x and y shrink in proportion, not one after the other.
  EXPECT_NEAR(Vec3::Angle(after, kick), 0, 0.01f);
  // The longest kick allowed above, 10 up and 2 aside, is about 10.2 long and needs some 0.306
  // seconds to sink, so the margin of 0.05 covers it. The target must then be exactly at zero,
  // without a remainder.
  rig.ctx.Simulate(HeroAimIK::kReturnTime + 0.05f);
  EXPECT_EQ(rig.target->LocalPosition(), Vec3{});
}

}  // namespace
}  // namespace game::test
