// The solver components on a rig: they reach their goals, and solving every frame never builds
// on the previous frame's solution, whether or not an animator rewrites the bones.
#include <gtest/gtest.h>

#include "platform/anim/AimSolver.h"
#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LimbSolver.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// A small rig with the gun and the left arm both hanging from the chest. At rest the gun is at
// (0.2, 0.5, 0.3), and the arm runs along -x with lengths 0.3 and 0.25.
class SolverComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimationTypes();
    ctx.engine().AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
    hero = SceneObject::Create("Hero");
    spine = SceneObject::Create("Spine", hero);
    chest = SceneObject::Create("Chest", spine);
    chest->GetTransform().SetLocalPosition({0, 0.5f, 0});
    gun = SceneObject::Create("Gun", chest);
    gun->GetTransform().SetLocalPosition({0.2f, 0, 0.3f});
    shoulder = SceneObject::Create("ShoulderL", chest);
    shoulder->GetTransform().SetLocalPosition({-0.2f, 0, 0});
    elbow = SceneObject::Create("ElbowL", shoulder);
    elbow->GetTransform().SetLocalPosition({-0.3f, 0, 0});
    hand = SceneObject::Create("HandL", elbow);
    hand->GetTransform().SetLocalPosition({-0.25f, 0, 0});
    // The target has no parent, so turning the hero's bones does not move it.
    target = SceneObject::Create("Target");
  }

  AimSolver* Aim() {
    auto* aim = hero->AddComponent<AimSolver>();
    // Listed from parent to child; the gun hangs below both, so turning either one swings it.
    aim->bones = {spine, chest};
    aim->aimed = gun;
    aim->target = target;
    return aim;
  }
  LimbSolver* Limb() {
    auto* limb = hero->AddComponent<LimbSolver>();
    limb->upper = shoulder;
    limb->middle = elbow;
    limb->end = hand;
    return limb;
  }
  // The angle in degrees between the gun's forward axis and the line from the gun to the target,
  // taken from the current transforms.
  float AimError() const {
    return Vec3::Angle(gun->GetTransform().Forward(),
                       target->GetTransform().Position() - gun->GetTransform().Position());
  }

  test::EngineTestContext ctx;
  SceneObject *hero, *spine, *chest, *gun, *shoulder, *elbow, *hand, *target;
};

// Each target gets a single step, so the solver must arrive within one frame while starting from
// the turn made for the previous target.
TEST_F(SolverComponents, TheAimSolverFollowsItsTargetEveryFrame) {
  Aim();
  for (Vec3 p : {Vec3{5, 1, 5}, Vec3{-3, 0.5f, 4}, Vec3{0, 4, 2}}) {
    target->GetTransform().SetPosition(p);
    ctx.Step();
    EXPECT_LT(AimError(), 0.5f) << p.x << " " << p.y << " " << p.z;
  }
}

TEST_F(SolverComponents, APartialAimDoesNotCreepTowardsTheTargetOverFrames) {
  AimSolver* aim = Aim();
  aim->weight = 0.5f;
  // Level with the gun and straight to its right, so the error starts at 90 degrees.
  target->GetTransform().SetPosition({6, 0.5f, 0.3f});
  ctx.Step();
  float first = AimError();
  ctx.Step(20);
  // If each frame began from the last solution, half of the remaining error would go every time
  // and twenty frames would leave almost nothing.
  EXPECT_NEAR(AimError(), first, 0.05f);
  // Shows that the aim really is partial; a solver that had reached the target would also hold
  // steady.
  EXPECT_GT(first, 20.0f);
}

TEST_F(SolverComponents, SolvingOnDemandLeavesTheFrameAlone) {
  AimSolver* aim = Aim();
  // With automatic updates off, stepping leaves the bones alone and only the explicit Solve call
  // turns them.
  aim->autoUpdate = false;
  target->GetTransform().SetPosition({5, 0.5f, 0});
  ctx.Step(3);
  EXPECT_GT(AimError(), 45.0f);
  aim->Solve();
  EXPECT_LT(AimError(), 0.5f);
}

TEST_F(SolverComponents, TheLimbSolverKeepsAHandOnItsGoal) {
  LimbSolver* limb = Limb();
  limb->autoUpdate = false;
  // About 0.34 from the shoulder, within the arm's reach of 0.55, so the hand can get there
  // exactly.
  Vec3 goal = chest->GetTransform().TransformPoint({-0.3f, -0.2f, 0.25f});
  Quat grip = Quat::Euler(0, 40, 10);
  limb->SetGoal(goal, grip);
  limb->Solve();
  EXPECT_NEAR(Vec3::Distance(hand->GetTransform().Position(), goal), 0.0f, 1e-3f);
  EXPECT_LT(Quat::Angle(hand->GetTransform().Rotation(), grip), 0.1f);
}

TEST_F(SolverComponents, APartialLimbDoesNotCreepTowardsTheGoalOverFrames) {
  LimbSolver* limb = Limb();
  limb->weight = 0.5f;
  limb->goal = target;
  // Within reach too, at about 0.41 from the shoulder, so the distance that remains comes from the
  // weight and not from the arm's length.
  target->GetTransform().SetPosition({-0.4f, 0.3f, 0.3f});
  ctx.Step();
  float first = Vec3::Distance(hand->GetTransform().Position(), target->GetTransform().Position());
  ctx.Step(20);
  float later = Vec3::Distance(hand->GetTransform().Position(), target->GetTransform().Position());
  EXPECT_NEAR(later, first, 1e-3f);
  EXPECT_GT(first, 0.05f);
}

// The clip rewrites the spine but has no track for the chest, so one chain mixes a bone that is
// reset every frame with one that is not.
TEST_F(SolverComponents, BonesTheAnimatorRewritesAreSolvedFromTheAnimatedPose) {
  test::ClipShelf shelf;
  auto lean = std::make_shared<AnimationClip>();
  lean->name = "Lean";
  lean->length = 1;
  lean->loop = true;
  // A single key holds the lean constant, so any drift between frames must come from the solver.
  lean->tracks.push_back({.path = "Spine", .rotation = {{0, Quat::AngleAxis(20, Vec3::Right())}}});
  shelf.Add(lean);
  hero->AddComponent<Animator>()->SetController(
      shelf.Controller(R"({"layers": [{"states": [{"name": "Lean", "clip": "Lean"}]}]})"));
  AimSolver* aim = Aim();
  aim->weight = 0.5f;
  target->GetTransform().SetPosition({6, 0.5f, 0.3f});
  ctx.Step(2);
  float first = AimError();
  Quat spineFirst = spine->GetTransform().LocalRotation();
  ctx.Step(10);
  EXPECT_NEAR(AimError(), first, 0.05f);
  // The error alone could stay level while the bones shared the turn differently, so the spine's
  // own rotation is compared as well.
  EXPECT_LT(Quat::Angle(spine->GetTransform().LocalRotation(), spineFirst), 0.05f);
}

}  // namespace
}  // namespace tl
