/*
 * Checks EaseValue in two ways: against fixed numbers, and against symmetries between the curves
 * of a family. The end point test and the table look at single values of t, while the last two
 * tests sweep t and compare curves with one another. A slip in one curve therefore shows up as a
 * mismatch with its siblings, even at points the table leaves out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace tl {
namespace {

constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The ends need care in some curves. The usual formula for InExpo, 2^(10t - 10), gives about
    // 0.00098 at t = 0, which is far outside this tolerance.
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6);
  }
}

struct Point {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownPoints) {
  // Sample values by hand: InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad is 1 - 0.25 = 0.75.
  // InExpo at 0.5 is 2^-5 = 0.03125. Back and Elastic leave the 0 to 1 range on purpose, so
  // results must not be clamped.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InOutExpo, 0.75f, 0.984375f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBounce, 0.25f, 0.02734375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(std::to_string(static_cast<int>(p.ease)) + " at " + std::to_string(p.t));
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-6);
  }
}

// Out curves mirror In curves; InOut curves are point-symmetric about (0.5, 0.5).
TEST(EaseTest, FamiliesAreMirrored) {
  // The order within a row matters: the loop reads f[0] as In, f[1] as Out and f[2] as InOut.
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(static_cast<int>(f[0]));
    for (float t = 0.05f; t < 1; t += 0.1f) {
      // For the Quad row at t = 0.05, Out gives 1 - 0.95 squared = 0.0975, and 1 - In(0.95) = 1 -
      // 0.9025 gives the same.
      EXPECT_NEAR(EaseValue(f[1], t), 1 - EaseValue(f[0], 1 - t), 1e-5) << t;
      if (std::fabs(t - 0.5f) > 1e-3f) {
        EXPECT_NEAR(EaseValue(f[2], t), 1 - EaseValue(f[2], 1 - t), 1e-5) << t;
      }
    }
  }
}

TEST(EaseTest, InOutJoinsTheHalvesOfIn) {
  for (float t = 0.05f; t < 0.5f; t += 0.05f) {
    // The first half of InOut is In played at double speed and half height. At t = 0.25
    // InBounce(0.5) is 0.234375, and half of that is 0.1171875, the value in the table above.
    EXPECT_NEAR(EaseValue(Ease::InOutBounce, t), EaseValue(Ease::InBounce, 2 * t) / 2, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, t), EaseValue(Ease::InQuad, 2 * t) / 2, 1e-6);
  }
}

}  // namespace
}  // namespace tl
