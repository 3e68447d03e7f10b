/*
 * Checks the perks that change the hero's own body: health, healing, speed and magnet reach. A
 * test saves bought levels, spawns the hero, sets designer flags if it needs them, and then calls
 * Start, which runs the first frame. From there Pick unlocks a perk and raises it, and the effect
 * is read from the hero or his magnet, not from the perk alone. Bought levels, the unlock and
 * later raises can each contribute separately, so the expected numbers are sums of these parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/KeySave.h"
#include "hero/HeroTestWorld.h"
#include "perks/IncreaseHealth.h"
#include "perks/MagnetPerk.h"
#include "perks/PerkTestSupport.h"
#include "perks/RegenHealth.h"
#include "perks/RestoreHealth.h"
#include "perks/SpeedPerk.h"
#include "pickups/HeroXPMagnet.h"
#include "platform/core/Time.h"

namespace game::test {
namespace {

// The real hero with a chosen skin and the perks that skin carries. Bought levels and designer
// flags are set between the hero's creation and his first frame, when the perks start.
class BodyPerkTest : public ::testing::Test {
 protected:
  // The skin id has to be saved before the hero is spawned. A failed ASSERT leaves this helper but
  // not the test that called it.
  void Spawn(int skinId = 0) {
    KeySave::SetInt(KeySave::selectedSkinId, skinId);
    hero = world.SpawnHero();
    ASSERT_NE(hero, nullptr);
  }
  // A missing perk is reported as a failure, but the null still goes back to the caller, because
  // ASSERT cannot be used in a function that returns a value.
  template <class P>
  P* PerkOf() const {
    P* perk = hero->GetObject().GetComponentInChildren<P>(true);
    EXPECT_NE(perk, nullptr);
    return perk;
  }
  void Start() { world.ctx.Step(); }
  // Unlock, then `raises` picks.
  void Pick(Perk& perk, int raises = 0) {
    perk.Activate();
    for (int i = 0; i < raises; ++i) perk.UpgradeParam();
  }
  // Metres per second over half a second of running along +x in a running level.
  float RunningSpeed() {
    // Two frames pass before the first reading, so that the change of the stick is not part of the
    // measured stretch.
    world.Stick({1, 0});
    world.ctx.Step(2);
    float from = hero->GetTransform().Position().x;
    world.ctx.Step(30);
    return (hero->GetTransform().Position().x - from) / (30 * tl::test::kTestFrame);
  }
  float MagnetRadius() const { return PerkMagnet()->Radius(); }
  HeroXPMagnet* PerkMagnet() const {
    return hero->GetObject().GetComponentInChildren<HeroXPMagnet>(true);
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
};

// The percentage is taken from the skin's 200 and not from the grown maximum, so a step is worth
// 30. Two bought levels give 260, the unlock 290 and the raise 320. The unlock's share does not
// show in the parameter, whose total of 45 is the two bought levels and the raise.
TEST_F(BodyPerkTest, IncreaseHealthGrowsByPercentOfTheSkinAtStartUnlockAndRaise) {
  KeySave::SetInt("IncreaseHealthUpgradeLevel", 2);
  Spawn(5);  // 200 health
  Start();
  EXPECT_FLOAT_EQ(hero->MaxHP(), 260) << "two bought levels of 15%";
  auto* perk = PerkOf<IncreaseHealth>();
  hero->ApplyDamage(100);
  Pick(*perk);
  EXPECT_FLOAT_EQ(hero->MaxHP(), 290);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 190) << "the growth heals too";
  perk->UpgradeParam();
  EXPECT_FLOAT_EQ(hero->MaxHP(), 320);
  EXPECT_FLOAT_EQ(perk->GetParams()[0]->TotalValue(), 45);
}

TEST_F(BodyPerkTest, RegenHealthHealsEverySecondFromItsUnlockAndRaisesGrowTheHeal) {
  Spawn();
  Start();
  auto* perk = PerkOf<RegenHealth>();
  hero->ApplyDamage(50);
  Pick(*perk);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 51) << "the first heal comes with the unlock";
  // 55 frames fall short of the next second and the further 10 pass it, so the heal is pinned down
  // without depending on its exact frame.
  world.ctx.Step(55);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 51);
  world.ctx.Step(10);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 52);
  perk->UpgradeParam();
  world.ctx.Step(60);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 54) << "after one raise of 1, 2 per second";
}

TEST_F(BodyPerkTest, RegenHealthHaltsWhileTheGameIsPausedAndGoesOnAfterDeath) {
  Spawn();
  Start();
  auto* perk = PerkOf<RegenHealth>();
  hero->ApplyDamage(50);
  Pick(*perk);
  tl::Time::SetTimeScale(0);
  world.ctx.Step(120);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 51);
  tl::Time::SetTimeScale(1);
  // This brings the health to 0, so the 1 read below is a single heal that came after death.
  hero->ApplyDamage(hero->CurrentHP());
  world.ctx.Step(65);
  EXPECT_FALSE(perk->Active());
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 1) << "the cycle does not look at the active flag";
}

TEST_F(BodyPerkTest, RestoreHealthHealsOnRaisesButNotOnItsUnlock) {
  Spawn(5);  // 200 health
  Start();
  auto* perk = PerkOf<RestoreHealth>();
  hero->ApplyDamage(160);
  Pick(*perk);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 40);
  // The heal is 40% of the maximum of 200, which is 80, and takes 40 to 120.
  perk->UpgradeParam();
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 120) << "40% of 200";
  EXPECT_EQ(perk->GetUpgradeableParam(1), nullptr) << "no bought levels for an instant heal";
}

TEST_F(BodyPerkTest, RestoreHealthIsOfferedBelowSeventyPercentAndRequiredBelowThirty) {
  struct Case {
    float health;
    bool canUse, requireUse;
  };
  Spawn(5);  // 200 health
  Start();
  auto* perk = PerkOf<RestoreHealth>();
  Pick(*perk);
  // The limits for 200 health are 140 and 60, and both are strict: 140 is not yet offered while
  // 139 is, and 60 is not yet required while 50 is.
  for (Case c : {Case{200, false, false}, Case{150, false, false}, Case{140, false, false},
                 Case{139, true, false}, Case{60, true, false}, Case{50, true, true}}) {
    SCOPED_TRACE(c.health);
    // Filling up first makes the damage below lead to the health named in the case, whatever the
    // previous case left.
    hero->RegenHP(200);
    hero->ApplyDamage(200 - c.health);
    EXPECT_EQ(perk->CanUse(), c.canUse);
    EXPECT_EQ(perk->RequireUse(), c.requireUse);
  }
}

TEST_F(BodyPerkTest, SpeedPerkBoughtLevelsSpeedUpEveryLevelBeforeAnyPick) {
  KeySave::SetInt("SpeedPerkUpgradeLevel", 4);
  Spawn();
  Start();
  world.BeginLevel();
  EXPECT_FALSE(PerkOf<SpeedPerk>()->Active());
  EXPECT_NEAR(RunningSpeed(), 12, 0.05f) << "10 and four bought levels of 0.5";
}

TEST_F(BodyPerkTest, SpeedPerkAddsOnUnlockAndOnEveryRaise) {
  Spawn();
  Start();
  world.BeginLevel();
  // The sum is 10 + 1 + 2 * 0.5 = 12.
  Pick(*PerkOf<SpeedPerk>(), 2);
  EXPECT_NEAR(RunningSpeed(), 12, 0.05f) << "1 on unlock and 0.5 per raise";
}

TEST_F(BodyPerkTest, MagnetPerkWidensTheMagnetOnUnlockAndRaises) {
  KeySave::SetInt("MagnetPerkUpgradeLevel", 2);
  Spawn();
  Start();
  ASSERT_NE(PerkMagnet(), nullptr);
  const float base = MagnetRadius();
  auto* perk = PerkOf<MagnetPerk>();
  EXPECT_FLOAT_EQ(MagnetRadius(), base) << "bought reach waits for the unlock";
  Pick(*perk);
  // The unlock brings its own 1.5 and the two bought levels held back until now, 3 in total. The
  // raise then adds another 0.75.
  EXPECT_FLOAT_EQ(MagnetRadius(), base + 1.5f + 2 * 0.75f);
  perk->UpgradeParam();
  EXPECT_FLOAT_EQ(MagnetRadius(), base + 1.5f + 3 * 0.75f);
}

TEST_F(BodyPerkTest, AStartActiveMagnetTakesItsBoughtReachAtStart) {
  KeySave::SetInt("MagnetPerkUpgradeLevel", 2);
  Spawn();
  auto* perk = PerkOf<MagnetPerk>();
  // The radius is read before Start because the first frame already adds the bought reach.
  const float base = MagnetRadius();
  SetField(*perk, "_active", true);
  Start();
  EXPECT_FLOAT_EQ(MagnetRadius(), base + 2 * 0.75f) << "no unlock radius: it starts unlocked";
}

// Handlers attach after the shared start, so a perk that starts active misses its unlock
// effect; its raises still work.
TEST_F(BodyPerkTest, AStartActivePerkSkipsItsUnlockEffectButNotItsRaises) {
  Spawn();
  auto* regen = PerkOf<RegenHealth>();
  auto* speed = PerkOf<SpeedPerk>();
  SetField(*regen, "_active", true);
  SetField(*speed, "_active", true);
  Start();
  world.BeginLevel();
  EXPECT_TRUE(regen->Active());
  EXPECT_EQ(regen->Level(), 0);
  hero->ApplyDamage(50);
  // 70 frames are more than a second, so a running heal cycle would have shown by now.
  world.ctx.Step(70);
  EXPECT_FLOAT_EQ(hero->CurrentHP(), 50) << "no heal cycle";
  EXPECT_NEAR(RunningSpeed(), 10, 0.05f) << "no unlock speed";
  speed->UpgradeParam();
  EXPECT_NEAR(RunningSpeed(), 10.5f, 0.05f);
}

}  // namespace
}  // namespace game::test
