// The aim and limb solvers reach goals they can reach and come as close as they can to others.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/anim/AimChain.h"
#include "platform/anim/TwoBoneLimb.h"

namespace tl {
namespace {

// Spine at the origin, chest 0.5 above it, weapon 0.3 forward and 0.2 right of the chest; the
// weapon is the aimed transform.
struct Torso {
  // World poses from parent to child, all unrotated at first. The weapon must stay last, because
  // Weapon returns the final entry.
  std::vector<WorldPose> bones = {{{0, 0, 0}, {}}, {{0, 0.5f, 0}, {}}, {{0.2f, 0.5f, 0.3f}, {}}};
  std::vector<float> weights = {1, 1, 1};

  WorldPose& Weapon() { return bones.back(); }
  // Gives the solver a copy of the weapon's pose as the aimed transform, next to the bones it
  // turns. Both describe the same object, so they have to agree in position afterwards.
  void Solve(AimGoal goal) {
    WorldPose aimed = Weapon();
    AimChain::Solve(bones, weights, aimed, goal);
    EXPECT_NEAR(Vec3::Distance(aimed.position, Weapon().position), 0.0f, 1e-4f);
  }
  float Error(Vec3 target) { return AimChain::Error(Weapon(), AimGoal{.target = target}); }
  // Bone lengths stay as built.
  void ExpectRigid() {
    EXPECT_NEAR(Vec3::Distance(bones[0].position, bones[1].position), 0.5f, 1e-4f);
    // The weapon's offset from the chest is 0.2 sideways and 0.3 forward, about 0.36 in length.
    EXPECT_NEAR(Vec3::Distance(bones[1].position, bones[2].position),
                std::sqrt(0.2f * 0.2f + 0.3f * 0.3f), 1e-4f);
  }
};

TEST(AimChain, PointsTheAimedAxisAtReachableTargets) {
  // Includes a target almost straight overhead and one behind the torso. Each starts from a fresh
  // torso, so no solution helps the next.
  const Vec3 targets[] = {{0, 0.5f, 10}, {5, 2, 5}, {-8, -1, 3}, {0, 6, 1}, {3, 0.5f, -4}};
  for (Vec3 target : targets) {
    Torso torso;
    torso.Solve({.target = target});
    EXPECT_LT(torso.Error(target), 0.5f) << target.x << " " << target.y << " " << target.z;
    torso.ExpectRigid();
  }
}

TEST(AimChain, BoneWeightsShareTheTurn) {
  Torso even, chestOnly;
  // A zero weight takes the spine out of the solve; the chest and the weapon have to make the
  // whole turn.
  chestOnly.weights = {0, 1, 1};
  Vec3 target{10, 0.5f, 0};  // a quarter turn to the right
  even.Solve({.target = target});
  chestOnly.Solve({.target = target});
  float evenSpine = Quat::Angle(Quat::Identity(), even.bones[0].rotation);
  EXPECT_GT(evenSpine, 20.0f);
  EXPECT_LT(evenSpine, 40.0f);  // about a third of 90
  // Compared exactly: a bone of weight zero must not be touched at all.
  EXPECT_EQ(chestOnly.bones[0].rotation, Quat::Identity());
  EXPECT_LT(chestOnly.Error(target), 0.5f);
}

TEST(AimChain, TheOverallWeightAimsPartOfTheWay) {
  // Same height and depth as the weapon, so the full error is 90 degrees.
  Vec3 target{10, 0.5f, 0.3f};
  float full = Torso().Error(target);
  float previous = full;
  for (float weight : {0.25f, 0.5f, 0.75f, 1.0f}) {
    Torso torso;
    torso.Solve({.target = target, .weight = weight});
    float error = torso.Error(target);
    EXPECT_LT(error, previous) << "weight " << weight;
    // A weight of 0.25 should leave about 67.5 degrees and 0.75 about 22.5. The slack of 3 degrees
    // is there because the weapon also changes place as the chain turns.
    EXPECT_NEAR(error, full * (1 - weight), 3.0f) << "weight " << weight;
    previous = error;
  }
  Torso none;
  none.Solve({.target = target, .weight = 0});
  EXPECT_EQ(none.bones[2].rotation, Quat::Identity());
}

TEST(AimChain, UnreachableTargetsGetTheBestEffort) {
  // Inside the weapon's sideways offset: no turn about the chain can point the barrel at it.
  Torso torso;
  Vec3 target{0.05f, 0.5f, 0.1f};
  // The target lies behind the muzzle, so the error starts at about 143 degrees and leaves room to
  // improve.
  float before = torso.Error(target);
  torso.Solve({.target = target});
  for (const WorldPose& b : torso.bones) {
    EXPECT_TRUE(std::isfinite(b.rotation.w) && std::isfinite(b.position.x));
  }
  EXPECT_LT(torso.Error(target), before);
  torso.ExpectRigid();
  // On the aimed transform itself: nothing to aim at, nothing moves.
  Torso still;
  // The direction to the target has zero length here, and normalizing it blindly would spread NaN
  // into the bones.
  still.Solve({.target = still.Weapon().position});
  EXPECT_EQ(still.bones[0].rotation, Quat::Identity());
}

// Shoulder at the origin, elbow 0.3 along +x, hand 0.25 further.
struct Arm {
  WorldPose upper{{0, 0, 0}, {}}, middle{{0.3f, 0, 0}, {}}, end{{0.55f, 0, 0}, {}};

  // Solves the three poses in place and checks after every call that both segments kept their
  // lengths, even for goals out of reach.
  void Solve(const LimbGoal& goal) {
    TwoBoneLimb::Solve(upper, middle, end, goal);
    EXPECT_NEAR(Vec3::Distance(upper.position, middle.position), 0.3f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(middle.position, end.position), 0.25f, 1e-4f);
  }
};

TEST(TwoBoneLimb, ReachesReachableGoalsWithTheGoalRotation) {
  // With segments of 0.3 and 0.25 the hand can be between 0.05 and 0.55 from the shoulder. These
  // goals are at distances from 0.1 to about 0.42.
  const Vec3 goals[] = {{0.4f, 0.1f, 0}, {0, 0.3f, 0.3f}, {-0.2f, -0.2f, 0.1f}, {0.1f, 0, 0}};
  for (Vec3 g : goals) {
    Arm arm;
    Quat rotation = Quat::Euler(10, 20, 30);
    arm.Solve({.position = g, .rotation = rotation, .bendHint = Vec3{0, 0, -1}});
    EXPECT_NEAR(Vec3::Distance(arm.end.position, g), 0.0f, 1e-3f) << g.x << " " << g.y;
    EXPECT_NEAR(Quat::Angle(arm.end.rotation, rotation), 0.0f, 0.1f);
  }
}

TEST(TwoBoneLimb, TheElbowBendsTowardsTheHint) {
  for (float side : {1.0f, -1.0f}) {
    Arm arm;
    // Goal and hint both lie in the plane y = 0, so the elbow must stay in it. For a goal at 0.3
    // it ends up about 0.23 to the side of the line from shoulder to goal.
    arm.Solve({.position = {0.3f, 0, 0}, .bendHint = Vec3{0.15f, 0, side}});
    EXPECT_GT(arm.middle.position.z * side, 0.1f) << "side " << side;
    EXPECT_NEAR(arm.middle.position.y, 0.0f, 1e-4f);
  }
}

TEST(TwoBoneLimb, WithoutAHintTheCurrentBendPlaneIsKept) {
  Arm arm;
  arm.middle.position = {0.2f, 0.2236f, 0};  // already bent upwards
  // Keeps the lower segment at 0.25: 0.2 across and 0.15 down from the elbow, which puts the hand
  // at about (0.4, 0.07, 0).
  arm.end.position = {0.4f, 0.2236f - std::sqrt(0.25f * 0.25f - 0.04f), 0};
  // Turns the upper pose to match the raised elbow, so its rotation and the positions describe the
  // same bend.
  arm.upper.rotation = Quat::FromToRotation(Vec3::Right(), arm.middle.position);
  arm.Solve({.position = {0.35f, 0, 0}});
  EXPECT_NEAR(Vec3::Distance(arm.end.position, {0.35f, 0, 0}), 0.0f, 1e-3f);
  EXPECT_GT(arm.middle.position.y, 0.1f);
  EXPECT_NEAR(arm.middle.position.z, 0.0f, 1e-4f);
}

TEST(TwoBoneLimb, UnreachableGoalsStretchOrFoldAsFarAsTheLimbGoes) {
  Arm far;
  // The arm can only stretch to 0.3 + 0.25 = 0.55 in the goal's direction.
  far.Solve({.position = {0, 2, 0}});
  EXPECT_NEAR(Vec3::Distance(far.end.position, {0, 0.55f, 0}), 0.0f, 2e-3f);  // straight at it
  Arm close;
  close.Solve({.position = {0, 0, 0}, .bendHint = Vec3{0, 1, 0}});  // the shoulder itself
  // Fully folded, the hand stays 0.3 - 0.25 = 0.05 from the shoulder. A goal on the shoulder gives
  // no direction either, hence the check for finite values below.
  EXPECT_NEAR(Vec3::Distance(close.end.position, close.upper.position), 0.05f, 2e-3f);
  for (const WorldPose* p : {&close.upper, &close.middle, &close.end}) {
    EXPECT_TRUE(std::isfinite(p->position.x) && std::isfinite(p->rotation.w));
  }
}

TEST(TwoBoneLimb, WeightsBlendFromTheCurrentPose) {
  Arm none;
  // Weight 0 switches off the rotation goal along with the position, so the hand is left exactly
  // as it was.
  none.Solve({.position = {0, 0.3f, 0.3f}, .rotation = Quat::Euler(0, 90, 0), .weight = 0});
  EXPECT_EQ(none.end.position, Vec3(0.55f, 0, 0));
  EXPECT_EQ(none.end.rotation, Quat::Identity());
  Vec3 goal{0.2f, 0.3f, 0};
  Arm half;
  half.Solve({.position = goal,
              .rotation = Quat::Euler(0, 90, 0),
              .weight = 0.5f,
              .rotationWeight = 1,
              .bendHint = Vec3{0, 0, 1}});
  float start = Vec3::Distance({0.55f, 0, 0}, goal);
  float left = Vec3::Distance(half.end.position, goal);
  // The hand starts about 0.46 from the goal. The bounds are wide because they ask only for a
  // partial move, not for an exact half.
  EXPECT_GT(left, 0.1f * start);
  EXPECT_LT(left, 0.9f * start);
  // The rotation weight is 1, yet the overall weight of 0.5 still scales it, so about 45 of the 90
  // degrees are turned.
  EXPECT_NEAR(Quat::Angle(half.end.rotation, Quat::Euler(0, 90, 0)), 45.0f, 10.0f);
}

}  // namespace
}  // namespace tl
