// Jumps, punches and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/core/Random.h"

namespace tl::test {
namespace {

// Builds one-second effects that read and write the fixture's position through a getter and a
// setter, so that a test chooses only the shape of the motion.
class EffectTweenTest : public TweenFixture {
 protected:
  Tween Jump(Vec3 end, float power, int jumps) {
    return tweens.Jump([this] { return position; }, [this](Vec3 v) { position = v; }, end, power,
                       jumps, 1);
  }
  Tween Punch(Vec3 punch, float elasticity) {
    return tweens.Punch<Vec3>([this] { return position; }, [this](Vec3 v) { position = v; }, punch,
                              1, 10, elasticity);
  }
  Tween Shake(Vec3 strength, float randomness) {
    return tweens.Shake<Vec3>([this] { return position; }, [this](Vec3 v) { position = v; }, 1,
                              strength, 10, randomness);
  }
  // Positions seen at every step until the tween ends.
  std::vector<Vec3> Record(const Tween& t, float step = 1.0f / 64) {
    // The default step of 1/64 is exact in binary, so 64 steps add up to one second without
    // rounding. The loop ends only when the tween does, so an endless tween must not be passed in.
    std::vector<Vec3> seen;
    while (t.IsActive()) {
      tweens.Update(step, step);
      seen.push_back(position);
    }
    return seen;
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(EffectTweenTest, JumpsHopOverTheStraightLine) {
  struct Case {
    int jumps;
    float at;
    Vec3 expected;
  };
  // The height follows a parabola within a hop. One jump of power 2 at 0.25 is at 4 * 2 * 0.25 *
  // 0.75 = 1.5. With two jumps, 0.25 is the top of the first hop and 0.5 is the landing between
  // them.
  const Case cases[] = {
      {1, 0.25f, {1, 1.5f, 0}}, {1, 0.5f, {2, 2, 0}}, {1, 1, {4, 0, 0}},
      {2, 0.25f, {1, 2, 0}},    {2, 0.5f, {2, 0, 0}}, {2, 0.75f, {3, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.at);
    position = {};
    Tween t = Jump({4, 0, 0}, 2, c.jumps).SetEase(Ease::Linear);
    Run(c.at);
    ExpectNear(position, c.expected);
    // Cases that stop before 1 leave their tween running, and it would go on writing position
    // during the next case.
    t.Kill();
  }
}

TEST_F(EffectTweenTest, PunchSwingsBackToRest) {
  position = {1, 1, 1};
  std::vector<Vec3> swing = Record(Punch({0, 2, 0}, 1).SetEase(Ease::Linear));
  float highest = 0, lowest = 0;
  for (Vec3 p : swing) {
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 1);
    highest = std::max(highest, p.y - 1);
    lowest = std::min(lowest, p.y - 1);
  }
  EXPECT_GT(highest, 1.5f) << "goes out along the punch first";
  EXPECT_LE(highest, 2);
  EXPECT_LT(lowest, -1) << "elasticity 1 swings past the rest";
  // The last step must restore the rest position exactly, hence EXPECT_EQ with no tolerance.
  EXPECT_EQ(swing.back(), Vec3(1, 1, 1));

  position = {};
  for (Vec3 p : Record(Punch({0, 2, 0}, 0)))
    EXPECT_GE(p.y, 0) << "elasticity 0 never passes the rest";
  EXPECT_EQ(position, Vec3());
}

TEST_F(EffectTweenTest, ShakeStaysWithinStrengthAndComesBack) {
  Random::Seed(7);
  position = {5, 0, 0};
  std::vector<Vec3> path = Record(Shake({1, 2, 0}, 90));
  bool moved = false;
  for (Vec3 p : path) {
    EXPECT_LE(std::fabs(p.x - 5), 1 + 1e-5f);
    EXPECT_LE(std::fabs(p.y), 2 + 1e-5f);
    EXPECT_EQ(p.z, 0) << "no strength along z";
    moved |= p != Vec3(5, 0, 0);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(position, Vec3(5, 0, 0));

  // Reseeding gives the same random numbers, and the first shake has ended back at (5, 0, 0), so
  // both recordings start from the same state.
  Random::Seed(7);
  EXPECT_EQ(Record(Shake({1, 2, 0}, 90)), path) << "same seed, same shake";
}

TEST_F(EffectTweenTest, ShakeWithoutRandomnessStaysOnOneLine) {
  Random::Seed(3);
  std::vector<Vec3> path = Record(Shake({1, 1, 1}, 0));
  // A point a quarter of the way in gives the direction. The length of the cross product with that
  // unit vector is a point's distance from the line through the origin.
  Vec3 line = path[path.size() / 4].Normalized();
  for (Vec3 p : path) EXPECT_LT(Vec3::Cross(p, line).Length(), 1e-4f);
}

TEST_F(EffectTweenTest, RotationPunchAndShakeTurnAboutTheirAxesAndReturn) {
  // The start is turned 90 degrees about Y so that the object's own Z axis differs from the
  // world's. A punch about world Z would swing the forward vector and fail the check in the loop.
  Quat rotation = Quat::Euler(0, 90, 0);
  Quat rest = rotation;
  auto get = [&] { return rotation; };
  auto set = [&](Quat q) { rotation = q; };
  Tween punch = tweens.Punch<Quat>(get, set, {0, 0, 30}, 0.5f, 10, 1);
  float widest = 0;
  while (punch.IsActive()) {
    tweens.Update(1.0f / 64, 1.0f / 64);
    ExpectNear(rotation * Vec3::Forward(), rest * Vec3::Forward(), 1e-4f);  // a roll only
    widest = std::max(widest, Quat::Angle(rotation, rest));
  }
  EXPECT_GT(widest, 15);
  EXPECT_LE(widest, 30.01f);
  EXPECT_LT(Quat::Angle(rotation, rest), 0.01f);

  tweens.Shake<Quat>(get, set, 0.5f, {0, 20, 0}, 10, 90);
  Run(1);
  EXPECT_LT(Quat::Angle(rotation, rest), 0.01f);
}

}  // namespace
}  // namespace tl::test
