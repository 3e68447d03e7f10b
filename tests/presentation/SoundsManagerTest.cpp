/*
 * Checks how repeated effects climb in pitch, how the stored sound setting reaches the listener,
 * and how positional copies are removed. The pitch rule is tested alone with given times, then
 * through the scene's manager with simulated time.
 */
#include <gtest/gtest.h>

#include "game/GlobalObjects.h"
#include "game/KeySave.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/SceneObject.h"
#include "presentation/SoundsManager.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

TEST(SoundsManagerTest, RunsRiseInPitchAndRestartAfterAPause) {
  SoundsManager::PitchParam coins, crystals;
  std::vector<float> pitches;
  for (int i = 0; i < 10; ++i) pitches.push_back(SoundsManager::NextPitch(coins, 0.2f * i));
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(pitches[i], 1.0f + 0.05f * i, 1e-5f) << i;
  EXPECT_FLOAT_EQ(SoundsManager::NextPitch(crystals, 2.0f), 1.0f) << "each effect has its own run";
  // The eleventh coin comes 0.3 s after the tenth, so the run goes on: 1 + 0.05 * 10 = 1.5.
  EXPECT_NEAR(SoundsManager::NextPitch(coins, 2.1f), 1.5f, 1e-5f) << "the coin run goes on";
  EXPECT_FLOAT_EQ(SoundsManager::NextPitch(coins, 5.7f), 1.0f) << "3.5 s later a new run";
}

class SoundsManagerSceneTest : public ::testing::Test {
 protected:
  tl::test::GameTestContext ctx;
};

TEST_F(SoundsManagerSceneTest, StoredSoundOffMutesFromTheStart) {
  // Has to be stored before Initialize, because the volume is expected to be right with no step in
  // between.
  KeySave::SetInt(KeySave::sounds, 0);
  GlobalObjects::Initialize();
  ASSERT_TRUE(SoundsManager::instance);
  EXPECT_EQ(tl::AudioListener::Volume(), 0.0f);
  KeySave::SetInt(KeySave::sounds, 1);
}

TEST_F(SoundsManagerSceneTest, RisingEffectsSetThePitchOfTheirGroupAndCopiesAreCleanedUp) {
  GlobalObjects::Initialize();
  SoundsManager* m = SoundsManager::instance.Get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(tl::AudioListener::Volume(), 1.0f);
  SoundsManager::PlayTakeMoney();
  ctx.Simulate(0.2f);
  SoundsManager::PlayTakeMoney();
  // The pitch is read from the source's mixer group; the second coin, 0.2 s after the first, gives
  // 1 + 0.05.
  tl::MixerGroup* group = m->_pitchEffectSource->Group();
  ASSERT_NE(group, nullptr);
  EXPECT_NEAR(group->Pitch(), 1.05f, 1e-5f);

  SoundsManager::Play(m->_btnClick, tl::Vec3{3, 0, 4});
  size_t children = m->GetObject().Children().size();
  EXPECT_EQ(children, 2u) << "the pitch source and one positional copy";
  // Waits out the clip plus 0.3 s of slack; the pitch source is the child that stays.
  ctx.Simulate(m->_btnClick->Length() + 0.3f);
  EXPECT_EQ(m->GetObject().Children().size(), 1u) << "the copy is gone after its clip";
}

}  // namespace
}  // namespace game
