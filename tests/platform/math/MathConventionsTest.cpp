/*
 * Pins down the conventions that the maths types share: a left-handed space, angles in degrees,
 * positive turns from forward to right, and the results for degenerate input. The random tests
 * cover the bounds of the ranges and repeatable sequences; they seed the generator first because
 * its state is shared by the static calls.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/math/Mat4.h"
#include "platform/math/MathUtil.h"

namespace tl {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConventionsTest, NormalisingATinyVectorGivesZero) {
  // The cut-off lies between the two lengths, 5e-6 and 2e-5. Below it the result is zero rather
  // than a division by almost nothing.
  EXPECT_TRUE(Vec3(5e-6f, 0, 0).Normalized() == Vec3{});
  ExpectNear(Vec3(2e-5f, 0, 0).Normalized(), {1, 0, 0});
}

TEST(MathConventionsTest, AnglesFollowTheCrossProductAboutUp) {
  // A zero vector has no direction; the angle is defined as 0 instead of NaN.
  EXPECT_FLOAT_EQ(Vec3::Angle({}, {1, 0, 0}), 0.0f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.0f, 1e-4f);
}

TEST(MathConventionsTest, PositiveTurnAboutUpTakesForwardToRight) {
  ExpectNear(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
}

TEST(MathConventionsTest, EulerAppliesRollThenPitchThenYaw) {
  Quat q = Quat::Euler(30, 60, 45);
  // The rightmost factor acts first: roll by 45, then pitch by 30, then yaw by 60.
  Quat manual = Quat::AngleAxis(60, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) *
                Quat::AngleAxis(45, Vec3::Forward());
  // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
  EXPECT_NEAR(std::fabs(Quat::Dot(q, manual)), 1.0f, 1e-6f);
  ExpectNear(q.EulerAngles(), {30, 60, 45}, 1e-3f);
}

TEST(MathConventionsTest, LookRotationUsesWorldUp) {
  Quat q = Quat::LookRotation({1, 0, 1});
  ExpectNear(q * Vec3::Forward(), Vec3(1, 0, 1).Normalized());
  ExpectNear(q * Vec3::Up(), Vec3::Up());
  EXPECT_TRUE(Quat::LookRotation({}) == Quat::Identity());
}

TEST(MathConventionsTest, RoundingHalfToEven) {
  struct Case {
    float in;
    // Ties go to the even neighbour, so 84.5 falls to 84 while 85.5 rises to 86.
    int out;
  } cases[] = {{84.5f, 84}, {85.5f, 86}, {84.4f, 84}, {-0.5f, 0}, {-1.5f, -2}, {2.5f, 2}};
  for (auto c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

TEST(MathConventionsTest, LeftHandedCameraSeesPlusXOnItsRight) {
  Mat4 view = Mat4::LookAtLH({0, 0, -10}, {0, 0, 0}, Vec3::Up());
  Mat4 proj = Mat4::PerspectiveLH(60, 1, 0.1f, 100);
  // The view matrix applies first, then the projection. Depth is expected between -1 and 1, and
  // the inverse must lead back to the starting point.
  Vec3 right = (proj * view).TransformPoint({1, 0, 0});
  Vec3 centre = (proj * view).TransformPoint({0, 0, 0});
  EXPECT_GT(right.x, 0.0f);
  EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
  EXPECT_GT(centre.z, -1.0f);
  EXPECT_LT(centre.z, 1.0f);
  Mat4 inv = (proj * view).Inverse();
  ExpectNear(inv.TransformPoint(right), {1, 0, 0}, 1e-4f);
}

TEST(MathConventionsTest, AngleHelpersWrap) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
  // The value climbs to 2 and turns back, so 3 lands on 1.
  EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
}

TEST(RandomTest, RangesKeepTheirEnds) {
  Random::Seed(7);
  bool sawLow = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the upper bound is excluded";
    sawLow |= v == 0;
    sawTop |= v == 2;
    // The float overload may return its upper bound, unlike the integer one above.
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    EXPECT_NEAR(Random::OnUnitSphere().Length(), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawTop) << "the last value below the bound is drawn";
  // An empty range gives back its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::Seed(42);
  float a = Random::Value();
  // Mixing float and integer draws shows that both repeat from one seed.
  int b = Random::Range(0, 1000);
  Random::Seed(42);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
}  // namespace tl
