/*
 * Checks how a clip turns its keys into bone transforms and how normalized time maps to seconds.
 * The fixture holds one clip and one pose: a test adds a track, fills one kind of key, then
 * samples at a time in seconds. Sampling takes a list with a bone index for each track, where -1
 * leaves the track unbound. It writes the result into the pose and marks the channels it touched.
 * The last test needs no pose and looks only at looping and clamping.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"

namespace tl {
namespace {

constexpr float kTol = 1e-4f;

// One bone, sampled through a pose the clip writes into.
class ClipSampling : public ::testing::Test {
 protected:
  // The reference points into the clip's vector, so fill the track before adding another, which
  // may move it.
  BoneTrack& Track(TrackInterpolation mode) {
    clip.length = 2;
    clip.tracks.push_back(BoneTrack{.path = "Bone", .interpolation = mode});
    return clip.tracks.back();
  }
  // Binds the single track to bone 0. The result refers to the shared pose, so the next call
  // overwrites it.
  const BoneTransform& Sample(float time) {
    pose.Resize(1);
    clip.Sample(time, {0}, pose);
    return pose.bones[0];
  }

  AnimationClip clip;
  Pose pose;
};

TEST_F(ClipSampling, PositionKeysByInterpolation) {
  struct Case {
    TrackInterpolation mode;
    float time;
    float expected;
  };
  // Keys 0 at 0 s, 1 at 1 s, 0 at 2 s.
  const Case cases[] = {
      {TrackInterpolation::Linear, 0.25f, 0.25f}, {TrackInterpolation::Linear, 1.5f, 0.5f},
      {TrackInterpolation::Step, 0.99f, 0.0f},    {TrackInterpolation::Step, 1.0f, 1.0f},
      {TrackInterpolation::Smooth, 1.0f, 1.0f},   {TrackInterpolation::Linear, -1.0f, 0.0f},
      {TrackInterpolation::Linear, 9.0f, 0.0f},
  };
  // Linear at 1.5 s is halfway from 1 back to 0, giving 0.5. Step still holds the old key at 0.99
  // s and takes the new one exactly at 1 s. Times of -1 and 9 hold the first and last key.
  for (const Case& c : cases) {
    // Sample binds one track only, so the track of the previous case has to go first.
    clip.tracks.clear();
    Track(c.mode).position = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {0, 0, 0}}};
    EXPECT_NEAR(Sample(c.time).position.x, c.expected, kTol)
        << "mode " << static_cast<int>(c.mode) << " at " << c.time;
  }
}

TEST_F(ClipSampling, SmoothPositionsFollowNeighbours) {
  // Evenly rising keys: the Catmull-Rom slopes make the middle of a segment the straight line.
  Track(TrackInterpolation::Smooth).position = {
      {0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {2, 0, 0}}, {3, {3, 0, 0}}};
  // This segment has a neighbour on each side: the slope at key 1 is (2 - 0) / 2 = 1, the same as
  // the line itself.
  EXPECT_NEAR(Sample(1.5f).position.x, 1.5f, kTol);
  EXPECT_NEAR(Sample(1.25f).position.x, 1.25f, kTol);
}

TEST_F(ClipSampling, EulerKeysTurnMoreThanHalfATurn) {
  // A wheel: 0 to 360 degrees. Quaternion keys could not tell the two ends apart.
  Track(TrackInterpolation::Linear).euler = {{0, {0, 0, 0}}, {2, {360, 0, 0}}};
  Quat half = Sample(1.0f).rotation;
  EXPECT_NEAR(Quat::Angle(half, Quat::Euler(180, 0, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(Quat::Angle(Sample(0.5f).rotation, Quat::Euler(90, 0, 0)), 0.0f, 0.05f);
}

TEST_F(ClipSampling, EulerKeysFollowTheEngineConvention) {
  // Turning about several axes at once would expose a wrong rotation order, and 400 goes past a
  // full turn. A single key makes the track constant, so no blending takes part.
  const Vec3 angles[] = {{30, 45, 60}, {-80, 10, 170}, {0, -90, 0}, {400, 0, -30}};
  for (Vec3 a : angles) {
    clip.tracks.clear();
    Track(TrackInterpolation::Linear).euler = {{0, a}};
    EXPECT_LT(Quat::Angle(Sample(0).rotation, Quat::Euler(a)), 0.01f) << a.x << " " << a.y;
  }
}

TEST_F(ClipSampling, QuaternionKeysBlendTheShortWay) {
  for (TrackInterpolation mode : {TrackInterpolation::Linear, TrackInterpolation::Smooth}) {
    clip.tracks.clear();
    Track(mode).rotation = {{0, Quat::Identity()}, {2, Quat::AngleAxis(90, Vec3::Up())}};
    EXPECT_NEAR(Quat::Angle(Sample(1.0f).rotation, Quat::AngleAxis(45, Vec3::Up())), 0.0f, 0.05f)
        << "mode " << static_cast<int>(mode);
  }
}

TEST_F(ClipSampling, OnlyAnimatedChannelsAreMarked) {
  Track(TrackInterpolation::Linear).scale = {{0, {1, 1, 1}}, {2, {3, 3, 3}}};
  pose.Resize(1);
  // A position the clip has no keys for is seeded first. It must survive sampling, while scale
  // goes halfway from 1 to 3.
  pose.bones[0].position = {7, 7, 7};
  clip.Sample(1.0f, {0}, pose);
  EXPECT_EQ(pose.channels[0], kChannelScale);
  EXPECT_EQ(pose.bones[0].position, Vec3(7, 7, 7));
  EXPECT_NEAR(pose.bones[0].scale.y, 2.0f, kTol);
}

TEST_F(ClipSampling, UnboundTracksAreSkipped) {
  Track(TrackInterpolation::Linear).position = {{0, {5, 0, 0}}};
  pose.Resize(1);
  // An index of -1 must write no transform and mark no channel.
  clip.Sample(0, {-1}, pose);
  EXPECT_EQ(pose.channels[0], 0);
  EXPECT_EQ(pose.bones[0].position, Vec3());
}

TEST(AnimationClipTime, LoopingWrapsAndClampedHoldsTheEnds) {
  AnimationClip clip;
  clip.length = 2;
  clip.loop = true;
  // The input counts passes, not seconds: 2.25 leaves 0.25 of a 2 s clip, so 0.5 s, and -0.25
  // wraps to 0.75, so 1.5 s. Clamped, the same inputs give the two ends.
  EXPECT_FLOAT_EQ(clip.ClipTime(2.25), 0.5f);
  EXPECT_FLOAT_EQ(clip.ClipTime(-0.25), 1.5f);
  clip.loop = false;
  EXPECT_FLOAT_EQ(clip.ClipTime(2.25), 2.0f);
  EXPECT_FLOAT_EQ(clip.ClipTime(-0.25), 0.0f);
}

}  // namespace
}  // namespace tl
