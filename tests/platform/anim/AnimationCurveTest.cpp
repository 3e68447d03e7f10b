/*
 * Checks the value of a keyed curve inside its keys, beyond them and in degenerate cases. Each
 * test builds a small curve, by hand or through a factory, and evaluates it at times whose results
 * can be worked out on paper. Keys are written as time, value, incoming slope, outgoing slope and
 * tangent mode; the short form with two values gives smooth keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationCurve.h"

namespace tl {
namespace {

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
  // No keys gives 0 everywhere, and one key gives its value at any time.
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  AnimationCurve one = AnimationCurve::Constant(3.0f);
  EXPECT_EQ(one.Evaluate(-10.0f), 3.0f);
  EXPECT_EQ(one.Evaluate(10.0f), 3.0f);
}

TEST(AnimationCurve, LinearKeysGiveStraightSegments) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
  c.keys.push_back({3, 1, 0, 0, TangentMode::Linear});
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3.0f);
  // Halfway down from 4 to 1 is 2.5.
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 2.5f);
}

TEST(AnimationCurve, SmoothKeysAreFlatAtTheEndsAndPassThroughEveryKey) {
  AnimationCurve c;
  c.keys = {{0, 0}, {1, 1}, {2, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);  // flat ends make the first segment an ease
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
  // The middle key's tangent runs through its neighbours (here flat), so 1 is a peak.
  EXPECT_LT(c.Evaluate(0.9f), 1.0f);
  EXPECT_LT(c.Evaluate(1.1f), 1.0f);
  EXPECT_NEAR(c.Evaluate(0.01f), 0.0f, 1e-3f);
}

TEST(AnimationCurve, FreeTangentsShapeTheSegment) {
  // Slope 1 out of (0, 0) and into (1, 1): the Hermite segment is the straight line.
  AnimationCurve c;
  c.keys = {{0, 0, 0, 1, TangentMode::Free}, {1, 1, 1, 0, TangentMode::Free}};
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.25f);
  // Slope 0 at both ends: the ease in-out cubic, 3s^2 - 2s^3.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // At s = 0.25 this is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
}

TEST(AnimationCurve, WrapModesContinueBeyondTheKeys) {
  struct Case {
    CurveWrap wrap;
    float time;
    float expected;
  };
  // Linear 0 -> 1 over [1, 3].
  const Case cases[] = {
      {CurveWrap::Clamp, 0.0f, 0.0f},     {CurveWrap::Clamp, 5.0f, 1.0f},
      {CurveWrap::Loop, 3.5f, 0.25f},     {CurveWrap::Loop, 0.5f, 0.75f},
      {CurveWrap::PingPong, 3.5f, 0.75f}, {CurveWrap::PingPong, 5.5f, 0.25f},
  };
  // The span is 2 s long. Loop moves 3.5 back to 1.5, a quarter of the way in, and 0.5 forward to
  // 2.5. PingPong mirrors 3.5 at the end key to 2.5, while 5.5 has turned round twice and lands on
  // 1.5.
  for (const Case& c : cases) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 1);
    curve.preWrap = curve.postWrap = c.wrap;
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
        << "wrap " << static_cast<int>(c.wrap) << " at " << c.time;
  }
}

TEST(AnimationCurve, PreAndPostWrapAreIndependent) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.preWrap = CurveWrap::Clamp;
  c.postWrap = CurveWrap::Loop;
  // Looping would give 0.5 here, and clamping would give 1 on the next line, so swapped modes fail
  // both.
  EXPECT_FLOAT_EQ(c.Evaluate(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.25f), 0.25f);
}

TEST(AnimationCurve, KeysAtTheSameTimeDoNotDivideByZero) {
  AnimationCurve c;
  c.keys = {{0, 0, 0, 0, TangentMode::Linear},
            {1, 1, 0, 0, TangentMode::Linear},
            {1, 5, 0, 0, TangentMode::Linear},
            {2, 5, 0, 0, TangentMode::Linear}};
  // The segment between the two keys at 1 s has zero length. Only a finite result is required, not
  // which side of the jump wins.
  for (float t : {0.5f, 1.0f, 1.5f}) EXPECT_TRUE(std::isfinite(c.Evaluate(t)));
}

}  // namespace
}  // namespace tl
