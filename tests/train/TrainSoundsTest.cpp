#include <gtest/gtest.h>

#include "paths/PathMover.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "train/Train.h"
#include "train/TrainSounds.h"
#include "train/TrainTestWorld.h"

namespace game::test {
namespace {

// The train chuffs at rest, rolls with the rolling loop, goes quiet but for the brakes once it
// brakes, idles again only at rest, and a destroyed train falls silent for good.
TEST(TrainSoundsTest, FollowsTheTrainFromRestToRollingToBrakingAndFallsSilentWhenDestroyed) {
  TrainTestWorld w(72);
  w.Set("_moveSpeed", 5.0f);
  auto* sounds = w.trainObject->GetComponent<TrainSounds>();
  auto* source = w.trainObject->GetComponent<tl::AudioSource>();
  w.Start();
  EXPECT_TRUE(sounds->Idling());
  w.Simulate(4);
  EXPECT_TRUE(source->Loop()) << "the idle is one clip played round, not one-shots in a row";
  ASSERT_TRUE(source->Clip());
  EXPECT_GT(source->Clip()->Length(), 1.0f) << "the idle clip";
  EXPECT_TRUE(source->IsPlaying());
  w.BeginLevel();
  ASSERT_TRUE(w.mover->IsMoving());
  EXPECT_TRUE(sounds->Rolling());
  EXPECT_FALSE(sounds->Idling());
  bool brakingHeard = false;
  while (w.mover->IsMoving()) {
    w.world.ctx.Step();
    if (!w.train->Braking()) continue;
    brakingHeard = true;
    EXPECT_FALSE(sounds->Rolling()) << "the rolling loop stops as the brakes bite";
    if (w.mover->IsMoving()) {
      EXPECT_FALSE(sounds->Idling()) << "no idling before it rests";
    }
  }
  EXPECT_TRUE(brakingHeard);
  EXPECT_TRUE(sounds->Idling()) << "at rest";

  w.train->ApplyDamage(w.train->CurHealth());
  EXPECT_FALSE(sounds->Idling());
  EXPECT_FALSE(sounds->Rolling());
  w.Simulate(2);
  EXPECT_FALSE(source->IsPlaying()) << "the last chuff has died away";
  w.Simulate(4);
  EXPECT_FALSE(source->IsPlaying()) << "and no new one starts over the wreck";
}

}  // namespace
}  // namespace game::test
