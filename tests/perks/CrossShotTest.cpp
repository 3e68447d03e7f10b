/*
 * Checks a perk that fires rings of piercing bullets: when a ring leaves, how its bullets are
 * spread, what they hit and how long they live. Tests take the perk from DefaultCrossShot, change
 * single fields and hand it to Start, so the values are in place before it runs. Time is then
 * simulated to just before or just after a ring is due, and the bullets alive in the scene are
 * inspected. Because bullets outlive the cooldown, the simulated times also decide how many rings
 * are seen together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/KeySave.h"
#include "hero/HeroSounds.h"
#include "perks/CrossShot.h"
#include "perks/HeroCrossBullet.h"
#include "perks/WeaponPerkWorld.h"
#include "platform/core/Time.h"

namespace game::test {
namespace {

using tl::Vec3;

// The defaults the perk is built around: two bullets a second, 20 damage, three enemies each.
CrossShot* DefaultCrossShot(WeaponPerkWorld& w) {
  CrossShot* perk = w.MakePerk<CrossShot>("CrossShot");
  SetField(*perk, "_cooldownTime", 1.0f);
  SetField(*perk, "_bullets", 2);
  SetField(*perk, "_damage", 20.0f);
  SetField(*perk, "_damageEnemies", 3);
  SetField(*perk, "_shotHeight", 1.6f);
  return perk;
}

// Gives the bullets' headings in degrees from world forward, in rising order. A signed angle of
// -90 becomes 270. Values just below zero through rounding stay as they are, since adding 360
// would sort the forward bullet last.
std::vector<float> Headings() {
  std::vector<float> out;
  for (HeroCrossBullet* b : All<HeroCrossBullet>()) {
    float h = Vec3::SignedAngle(Vec3::Forward(), b->GetTransform().Forward(), Vec3::Up());
    out.push_back(h < -0.01f ? h + 360 : h);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CrossShotTest, RingsOfTwoLeaveEverySecondInWorldDirectionsWhateverTheHeroFaces) {
  WeaponPerkWorld w;
  // The hero is turned by 70 degrees, yet the headings expected below are still 0 and 180.
  w.hero->GetTransform().SetRotation(tl::Quat::Euler(0, 70, 0));
  CrossShot* perk = w.Start(DefaultCrossShot(w));
  int sounds = 0;
  // The handler holds a reference to the counter, so the connection is declared after it and goes
  // first.
  tl::Connection heard =
      HeroSounds::Instance->OnPlay.Subscribe([&](const HeroSounds::Clip& clip, float) {
        sounds += clip.Path() == "Audio/Hero/Cross Shot";
      });

  w.world.ctx.Simulate(0.95f);
  EXPECT_TRUE(All<HeroCrossBullet>().empty());
  // This brings the time to 1.05, just past the cooldown of 1. The later 1.05 ends at 2.1, after
  // the second ring and before a third.
  w.world.ctx.Simulate(0.1f);
  std::vector<float> headings = Headings();
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_NEAR(headings[0], 0, 0.01f);
  EXPECT_NEAR(headings[1], 180, 0.01f);
  for (HeroCrossBullet* b : All<HeroCrossBullet>()) {
    EXPECT_EQ(b->Damage(), 20);
    EXPECT_EQ(b->ShotEnemiesLeft(), 3);
    EXPECT_NEAR(b->GetTransform().Position().y, perk->ShotPosition().y, 1e-4f);
  }
  EXPECT_EQ(sounds, 1);
  w.world.ctx.Simulate(1.05f);
  EXPECT_EQ(sounds, 2) << "the next ring a second later";
}

struct RingCase {
  float addBulletValue;
  int addBulletLevels;
  int globalLevel;  // 1 level to damage per odd level, 1 to cooldown per even one
  size_t bullets;
  float damage;
  float cooldown;
};

class CrossShotRingTest : public testing::TestWithParam<RingCase> {};

TEST_P(CrossShotRingTest, ParametersShapeTheNextRing) {
  const RingCase& c = GetParam();
  WeaponPerkWorld w;
  KeySave::SetInt("CrossShotUpgradeLevel", c.globalLevel);
  CrossShot* perk = DefaultCrossShot(w);
  SetField(*perk, "_addDamage", MakeParam(R"({"_value": 5})"));
  SetField(*perk, "_substractCooldown", MakeParam(R"({"_value": 0.25})"));
  // The number is spliced into the JSON text, so 0.5 gives {"_value": 0.500000}.
  SetField(*perk, "_addBullet",
           MakeParam(R"({"_value": )" + std::to_string(c.addBulletValue) + "}"));
  w.Start(perk);
  // Index 2 is the parameter that adds bullets. It is raised after the start, and the next ring
  // must take it up.
  for (int i = 0; i < c.addBulletLevels; ++i) perk->GetParams()[2]->AddLevel();
  // One ring falls into this time for both cooldowns in the table: even at 0.75 a second one would
  // not come before 1.5.
  w.world.ctx.Simulate(1.05f);

  std::vector<float> headings = Headings();
  ASSERT_EQ(headings.size(), c.bullets);
  for (size_t i = 0; i < headings.size(); ++i)
    EXPECT_NEAR(headings[i], 360.0f / c.bullets * i, 0.01f);
  for (HeroCrossBullet* b : All<HeroCrossBullet>()) EXPECT_FLOAT_EQ(b->Damage(), c.damage);
  EXPECT_NEAR(perk->Cooldown(), c.cooldown, 0.04f);
}

// Bullets are 2 plus value times levels, cut to a whole number: one level of 0.5 gives 2.5 and so
// 2 bullets. The first global level raises the damage from 20 to 25, and the second takes 0.25 off
// the cooldown.
INSTANTIATE_TEST_SUITE_P(Rings, CrossShotRingTest,
                         testing::Values(RingCase{1, 1, 0, 3, 20, 1},
                                         RingCase{0.5f, 1, 0, 2, 20, 1},
                                         RingCase{1, 2, 1, 4, 25, 1},
                                         RingCase{0, 0, 2, 2, 25, 0.75f}));

struct PierceCase {
  const char* name;
  std::vector<Block> blocks;  // along the bullet's way, 2 m apart
  std::vector<size_t> hits;   // bullet hits taken by each block that can take them
};

class CrossBulletPierceTest : public testing::TestWithParam<PierceCase> {};

TEST_P(CrossBulletPierceTest, PiercesEnemiesUntilSpentAndStopsAtAnythingElseSolid) {
  const PierceCase& c = GetParam();
  WeaponPerkWorld w;
  CrossShot* perk = DefaultCrossShot(w);
  // A ring of one bullet has heading 0, so it flies along +z through the blocks placed at 3, 5, 7
  // and so on.
  SetField(*perk, "_bullets", 1);
  w.Start(perk);
  std::vector<DamageDummy*> dummies;
  // Blocks that cannot count hits give no dummy and are skipped, so the hit list is shorter than
  // the block list when a solid or a plain trigger is among them.
  for (size_t i = 0; i < c.blocks.size(); ++i)
    if (DamageDummy* d = SpawnBlock(c.blocks[i], {0, 0, 3.0f + 2.0f * i})) dummies.push_back(d);
  w.world.ctx.Simulate(1.05f);
  ASSERT_EQ(All<HeroCrossBullet>().size(), 1u);
  // The reference turns false once the bullet is destroyed, which the last check relies on.
  tl::Ref<HeroCrossBullet> bullet = All<HeroCrossBullet>()[0];
  w.world.ctx.Simulate(0.95f);  // 14 m of flight, before the next ring
  ASSERT_EQ(dummies.size(), c.hits.size());
  for (size_t i = 0; i < dummies.size(); ++i) EXPECT_EQ(dummies[i]->hits.size(), c.hits[i]) << i;
  // In the trigger case one enemy uses up one of the three hits, so it is the solid behind it that
  // ends the bullet.
  EXPECT_FALSE(bullet) << "spent or stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CrossBulletPierceTest,
    testing::Values(
        PierceCase{"ThreeEnemiesThenTheFourthIsSpared",
                   {Block::Enemy, Block::Enemy, Block::Enemy, Block::Enemy},
                   {1, 1, 1, 0}},
        PierceCase{"ATrainColliderStopsIt", {Block::NotEnemy, Block::Enemy}, {1, 0}},
        PierceCase{"APlainTriggerLetsItThrough", {Block::Trigger, Block::Enemy, Block::Solid}, {1}},
        PierceCase{"ASolidStopsIt", {Block::Solid, Block::Enemy}, {0}}),
    [](const auto& info) { return info.param.name; });

struct WhenCase {
  const char* name;
  bool active;
  bool begun;
  bool fires;
};

class CrossShotWhenTest : public testing::TestWithParam<WhenCase> {};

TEST_P(CrossShotWhenTest, FiresOnlyWhileActiveInARunningLevel) {
  const WhenCase& c = GetParam();
  WeaponPerkWorld w;
  w.Start(DefaultCrossShot(w), c.active, c.begun);
  // Half a second past the first ring's time is still within a bullet's five seconds, so a shot
  // that was fired would be found.
  w.world.ctx.Simulate(1.5f);
  EXPECT_EQ(!All<HeroCrossBullet>().empty(), c.fires);
}

INSTANTIATE_TEST_SUITE_P(States, CrossShotWhenTest,
                         testing::Values(WhenCase{"ActiveAndBegun", true, true, true},
                                         WhenCase{"NotPicked", false, true, false},
                                         WhenCase{"LevelNotBegun", true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(CrossShotTest, StopsWhenTheLevelEndsOrTheHeroDies) {
  for (bool heroDies : {false, true}) {
    WeaponPerkWorld w;
    w.Start(DefaultCrossShot(w));
    w.world.ctx.Simulate(1.05f);
    ASSERT_FALSE(All<HeroCrossBullet>().empty());
    if (heroDies)
      w.hero->ApplyDamage(10000);
    else
      w.world.game->CompleteLevel();
    // Bullets live five seconds, so those already in flight are gone after 5.1, while one from a
    // later ring would still be found.
    w.world.ctx.Simulate(5.1f);
    EXPECT_TRUE(All<HeroCrossBullet>().empty()) << (heroDies ? "dead hero" : "level won");
  }
}

// A bullet that meets nothing flies on for five seconds of game time, then goes.
TEST(CrossShotTest, ABulletThatMeetsNothingLivesFiveSeconds) {
  WeaponPerkWorld w;
  w.Start(DefaultCrossShot(w));
  while (All<HeroCrossBullet>().empty()) w.world.ctx.Step();
  // Stepping frame by frame until the first bullet appears fixes its firing time to within a
  // frame, so 4.9 and then 5.1 seconds close in on its end.
  double fired = tl::Time::Elapsed();
  tl::Ref<HeroCrossBullet> bullet = All<HeroCrossBullet>()[0];
  w.world.game->CompleteLevel();  // no more rings
  w.world.ctx.Simulate(4.9f);
  EXPECT_TRUE(bullet) << tl::Time::Elapsed() - fired;
  w.world.ctx.Simulate(0.2f);
  EXPECT_FALSE(bullet) << tl::Time::Elapsed() - fired;
}

}  // namespace
}  // namespace game::test
