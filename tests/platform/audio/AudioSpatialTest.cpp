/*
 * Checks the arithmetic of placed sound on plain values, without an engine or device.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSpatial.h"

namespace tl {
namespace {

TEST(AudioSpatialTest, DistanceGainByRolloff) {
  // Settings are blend, near distance, far distance and rolloff. Logarithmic gain is near /
  // distance, held beyond the far end: 2 / 10 = 0.2 at 100. Linear gives (11 - 6) / (11 - 1) =
  // 0.5, and equal distances give 1 instead of dividing by zero.
  struct Case {
    SpatialSettings s;
    float distance, gain;
  } cases[] = {
      {{1, 1, 500, Rolloff::Logarithmic}, 0, 1},     {{1, 1, 500, Rolloff::Logarithmic}, 4, 0.25f},
      {{1, 2, 10, Rolloff::Logarithmic}, 100, 0.2f}, {{1, 1, 11, Rolloff::Linear}, 6, 0.5f},
      {{1, 1, 11, Rolloff::Linear}, 50, 0},          {{1, 5, 5, Rolloff::Linear}, 9, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AudioSpatial::DistanceGain(c.s, c.distance), c.gain) << c.distance;
}

TEST(AudioSpatialTest, BlendMixesFlatAndPlacedGain) {
  SpatialSettings s{0.25f, 1, 500, Rolloff::Logarithmic};
  // Placed gain at 2 is 0.5, and a quarter of that loss counts: 0.875.
  EXPECT_FLOAT_EQ(AudioSpatial::BlendedGain(s, 2), 1 - 0.25f * 0.5f);
  s.blend = 0;
  EXPECT_FLOAT_EQ(AudioSpatial::BlendedGain(s, 100), 1);
}

TEST(AudioSpatialTest, ListenerSpaceFollowsTheListenersTurn) {
  // A listener turned +90 degrees about up faces +X: a source at +X is straight ahead.
  Vec3 local = AudioSpatial::ToListenerSpace({5, 0, 1}, {1, 0, 1}, Quat::Euler(0, 90, 0));
  EXPECT_NEAR(local.x, 0, 1e-5);
  EXPECT_NEAR(local.z, 4, 1e-5);
}

TEST(AudioSpatialTest, PanDirectionMovesFromAheadToTheSource) {
  SpatialSettings s;
  s.blend = 0;
  EXPECT_EQ(AudioSpatial::PanDirection(s, {3, 0, 0}), Vec3::Zero());
  s.blend = 1;
  Vec3 full = AudioSpatial::PanDirection(s, {3, 0, 0});
  EXPECT_NEAR(full.x, 1, 1e-5);
  s.blend = 0.5f;
  Vec3 half = AudioSpatial::PanDirection(s, {3, 0, 0});
  // Halfway between straight ahead (+Z) and the source (+X).
  EXPECT_NEAR(half.x, half.z, 1e-5);
  EXPECT_GT(half.x, 0);
  // A source at the listener has no direction to normalise.
  EXPECT_EQ(AudioSpatial::PanDirection(s, Vec3::Zero()), Vec3::Zero());
}

}  // namespace
}  // namespace tl
