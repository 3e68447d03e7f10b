/*
 * Plays short levels on a straight track and checks when the train sets off, brakes, takes damage,
 * wears down and wins, and how it fares with enemies around it. The start of the first gap decides
 * whether a test gets a rolling or a standing train. Designer values go in before Start, which
 * activates the level; the train comes alive with BeginLevel, and the hero is moved and enemies
 * are spawned after that. The longer tests then step the world and compare health, distance or
 * overlap with an earlier reading or a fixed bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "game/Game.h"
#include "hero/HeroShooter.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavStatic.h"
#include "platform/physics/BoxCollider.h"
#include "train/Train.h"
#include "train/TrainTestWorld.h"
#include "train/Wagon.h"

namespace game::test {
namespace {

// The limit lies one 8 m segment short of the gap, as 200 gives 192, and stays 0 when the train
// does not set off. The least advance is 60: a gap at 64 would allow 56, too little, while one at
// 72 allows 64.
struct ActivationCase {
  float gapStart;
  float limit;
  bool rolls;
};

class TrainActivationTest : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(TrainActivationTest, SetsOffOnlyWhenTheFirstGapLiesFarEnoughAhead) {
  TrainTestWorld w(GetParam().gapStart);
  w.Start();
  EXPECT_FALSE(w.train->Alive()) << "waits for the level to begin";
  w.BeginLevel();
  EXPECT_TRUE(w.train->Alive());
  EXPECT_FLOAT_EQ(w.train->MaxDistance(), GetParam().limit);
  EXPECT_EQ(w.mover->IsMoving(), GetParam().rolls);
}

INSTANTIATE_TEST_SUITE_P(Gaps, TrainActivationTest,
                         ::testing::Values(ActivationCase{200, 192, true},
                                           ActivationCase{56, 0, false},
                                           ActivationCase{64, 0, false},
                                           ActivationCase{72, 64, true}));

TEST(TrainTest, IgnoresAnAdvanceShorterThanItsLeastAndTakesALongerOne) {
  TrainTestWorld w(200);
  w.Start();
  w.BeginLevel();
  w.train->SetMaxDistance(240);  // 192 > 240 - 60
  EXPECT_FLOAT_EQ(w.train->MaxDistance(), 192);
  // From 192 this advance is long enough, since 300 - 60 is 240. The limit kept is 3 below the
  // value passed in.
  w.train->SetMaxDistance(300);
  EXPECT_FLOAT_EQ(w.train->MaxDistance(), 297);
}

TEST(TrainTest, BrakesOncePerRollOnReachingItsLimitAndStopsBeyondIt) {
  TrainTestWorld w(80);
  // With a least advance of 60 the later call for 120 would be ignored, as 72 > 120 - 60. With 10
  // it is taken, as 72 < 110, and the train rolls a second time.
  w.Set("_startMoveMinDistance", 10.0f);
  w.Start();
  int brakings = 0;
  float brakeAt = -1;
  tl::Connection c = w.train->OnBrakingBegin.Subscribe([&] {
    ++brakings;
    brakeAt = w.Distance();
  });
  w.BeginLevel();
  ASSERT_FLOAT_EQ(w.train->MaxDistance(), 72);
  w.Simulate(60);
  EXPECT_EQ(brakings, 1);
  EXPECT_GE(brakeAt, 72);
  EXPECT_LT(brakeAt, 72 + 2 * tl::test::GameTestContext::kFrame * 2) << "in the first step there";
  EXPECT_FALSE(w.mover->IsMoving());
  EXPECT_GT(w.Distance(), 72) << "the braking run takes it past the limit";

  w.train->SetMaxDistance(120);
  w.Simulate(60);
  EXPECT_EQ(brakings, 2) << "the next roll brakes once more";
}

TEST(TrainTest, DamageToZeroDestroysItOnceAndLaterDamageIsIgnored) {
  TrainTestWorld w(200);
  w.Set("_maxHp", 20.0f);
  w.Start();
  // The log starts before the level does and is not cleared, so the exact list below also fails on
  // an extra notice from the second 30.
  std::vector<std::string> log;
  tl::Connections c;
  c += w.train->OnHealthChange.Subscribe([&] { log.push_back("health"); });
  c += w.train->OnDestroy.Subscribe([&] { log.push_back("destroy"); });
  w.train->ApplyDamage(5);
  EXPECT_TRUE(log.empty()) << "nothing hurts a train that is not out yet";
  w.BeginLevel();
  ASSERT_TRUE(w.mover->IsMoving());
  w.train->ApplyDamage(-10);
  EXPECT_FLOAT_EQ(w.train->CurHealth(), 20) << "a negative damage heals nothing";
  w.train->ApplyDamage(30);
  w.train->ApplyDamage(30);
  EXPECT_FLOAT_EQ(w.train->CurHealth(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"health", "health", "destroy"}));
  EXPECT_FALSE(w.train->Alive());
  EXPECT_FALSE(w.mover->IsMoving()) << "stops where it is";
  EXPECT_EQ(w.world.game->GameState(), Game::State::Game) << "the level goes on";
}

struct StrayCase {
  float heroDistance;
  float healthLostPerTick;
  Train::HeroZone zone;
};

class TrainStrayTest : public ::testing::TestWithParam<StrayCase> {};

TEST_P(TrainStrayTest, WearsDownOnlyWhileTheHeroIsFartherThanItsDamagingDistance) {
  TrainTestWorld w(56);  // stays at 0
  w.Start();
  w.BeginLevel();
  w.hero->SetDataFromSaveData({GetParam().heroDistance, 0, 0}, w.hero->CurrentHP());
  // Wear comes in ticks half a second apart. Measuring from 0.55 s starts just after a tick
  // instead of on one, so the two seconds hold four whole ticks: at 120 m that is 4 * 5 = 20
  // points.
  w.Simulate(0.55f);
  float before = w.train->CurHealth();
  w.Simulate(2);
  EXPECT_NEAR(before - w.train->CurHealth(), 4 * GetParam().healthLostPerTick, 1e-3f);
  EXPECT_EQ(w.train->Zone(), GetParam().zone);
}

INSTANTIATE_TEST_SUITE_P(Distances, TrainStrayTest,
                         ::testing::Values(StrayCase{120, 5, Train::HeroZone::Wear},
                                           StrayCase{80, 0, Train::HeroZone::Warning},
                                           StrayCase{20, 0, Train::HeroZone::Near}));

TEST(TrainTest, PassingTheFinishWinsTheLevelOnce) {
  TrainTestWorld w(200);
  w.Set("_finishDistance", 20.0f);
  w.Start();
  int finishes = 0;
  tl::Connection c = w.world.game->OnLevelFinish.Subscribe([&] { ++finishes; });
  w.BeginLevel();
  w.Simulate(20);
  EXPECT_TRUE(w.train->Finished());
  EXPECT_EQ(w.world.game->GameState(), Game::State::Win);
  EXPECT_FLOAT_EQ(w.train->Progress(), w.Distance() / 20);
  // The win is followed by more time and a farther limit, so a finish check that fired again
  // beyond 20 m would raise the count to 2.
  w.Simulate(120);
  w.train->SetMaxDistance(400);
  w.Simulate(10);
  EXPECT_EQ(finishes, 1);
}

// The rolling train's front hurts an enemy in its way and shoves it off the track; the same
// enemy in front of a standing train is left alone.
TEST(TrainTest, TheRollingFrontHurtsAndShovesAnEnemyOffTheTrackAndAStandingOneDoesNot) {
  for (bool rolling : {true, false}) {
    // A gap at 8 leaves a single segment of track, far less than the least advance, so the train
    // stays at 0 with the enemy 14 m up the track.
    TrainTestWorld w(rolling ? 200 : 8);
    w.Set("_moveSpeed", 5.0f);
    w.Start();
    w.BeginLevel();
    ASSERT_EQ(w.mover->IsMoving(), rolling);
    // With the hero's shooter off, health the enemy loses cannot be put down to his shots.
    w.hero->GetObject().GetComponentInChildren<HeroShooter>()->SetEnabled(false);
    Enemy* enemy = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Bruiser"), {0.3f, 0, 14}, {})
                       ->GetComponent<Enemy>();
    enemy->SetTarget(nullptr);
    const float full = enemy->CurrentHealth();
    w.Simulate(8);
    tl::Ref<Enemy> alive(enemy);
    if (!rolling) {
      ASSERT_TRUE(alive);
      EXPECT_EQ(enemy->CurrentHealth(), full) << "a standing train hurts nobody";
      continue;
    }
    ASSERT_GT(w.Distance(), 20) << "the train has passed the enemy's place";
    ASSERT_TRUE(alive);
    EXPECT_LT(enemy->CurrentHealth(), full) << "hit";
    EXPECT_GT(std::abs(enemy->GetTransform().Position().x), 1.0f) << "shoved aside";
  }
}


// A Gunner shooting at the standing train hurts it wherever he stands within his reach: his
// gun rises as he aims, so a burst leaves the muzzle from knee to shoulder height, and a low car
// must take every bullet that flies at its side, also from a muzzle pushed against it.
struct GunnerCase {
  const char* name;
  // Index into Wagons(): 0 is the locomotive, 1 the coal car.
  int car;          // which car he stands by
  tl::Vec3 offset;  // from the car's centre, in the train's frame (x to the side, z ahead)
  float hitShare;   // of the bullets fired; the spread makes some pass a car's narrow end
};

class TrainUnderFireTest : public ::testing::TestWithParam<GunnerCase> {};

TEST_P(TrainUnderFireTest, AGunnerWithinReachShootsTheStandingTrain) {
  const GunnerCase& c = GetParam();
  TrainTestWorld w(96);
  // From 40 the gap at 96 is 56 m ahead, the distance that also keeps the train standing in the
  // activation cases. The reset on start is turned off so that this position holds.
  w.trainObject->GetTransform().SetPosition({0, 0, 40});
  w.Set("_resetPositionOnStart", false);
  w.Start();
  w.BeginLevel();
  ASSERT_FALSE(w.mover->IsMoving());
  w.hero->GetObject().GetComponentInChildren<HeroShooter>()->SetEnabled(false);
  tl::Vec3 car = w.train->Wagons()[c.car]->GetTransform().Position();
  Enemy* gunner = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Gunner"), car + c.offset, {})
                      ->GetComponent<Enemy>();
  gunner->SetTarget(w.train);
  const float full = w.train->CurHealth();
  // A bullet is found again in each frame it lives, so it is added when first seen. Refs are kept
  // instead of bare pointers because a destroyed bullet's address may be given to a later one.
  std::vector<tl::Ref<EnemyBullet>> fired;
  for (int frame = 0; frame < 600; ++frame) {
    w.world.ctx.Step();
    for (EnemyBullet* bullet : tl::Engine::Current().FindObjectsOfType<EnemyBullet>())
      if (std::none_of(fired.begin(), fired.end(), [&](auto& b) { return b.Get() == bullet; }))
        fired.emplace_back(bullet);
  }
  ASSERT_GE(fired.size(), 9u) << c.name << ": three bursts or more in ten seconds";
  // Lost health divided by the damage of one hit gives the number of bullets that landed. With 12
  // seen, a share of 0.6 asks for 7.2, hence 8 hits; a share of 1 asks for all 12.
  float hits = (full - w.train->CurHealth()) / static_cast<float>(gunner->AttackDamage());
  EXPECT_GE(hits, c.hitShare * static_cast<float>(fired.size())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, TrainUnderFireTest,
    ::testing::Values(GunnerCase{"ten metres beside the locomotive", 0, {10.5f, 0, 0}, 1},
                      GunnerCase{"ten metres beside the coal car", 1, {-10.5f, 0, 0}, 1},
                      GunnerCase{"pressed against the coal car", 1, {1.4f, 0, 0.5f}, 1},
                      GunnerCase{"ahead of the locomotive", 0, {1, 0, 12}, 0.6f},
                      GunnerCase{"behind the coal car", 1, {0, 0, -10}, 0.6f}));

// Enemies never stand in a car: one walking at the hero across the standing train stays on its
// side, one that found itself inside a car (the train stopped on it) steps out by the nearer
// side, and the train rolling past one at its side does not swallow him.
struct FootprintCase {
  const char* name;
  tl::Vec3 start;  // from the coal car's centre (x to the side, z ahead)
  tl::Vec3 hero;   // the enemy's target, likewise
  bool rolling;
};

class TrainFootprintTest : public ::testing::TestWithParam<FootprintCase> {};

TEST_P(TrainFootprintTest, NoEnemyStandsInACar) {
  const FootprintCase& c = GetParam();
  TrainTestWorld w(c.rolling ? 200 : 96);
  tl::SceneObject::Create("Navmesh")->AddComponent<tl::NavMeshSurface>();
  tl::SceneObject* walkable = tl::SceneObject::Create("Walkable");
  // The slab is 1 high and centred at -0.5, so its top lies at 0, where the train is placed. It
  // spans z from -10 to 90, ground enough around the cars to walk past either side or end.
  walkable->GetTransform().SetPosition({0, -0.5f, 40});
  walkable->AddComponent<tl::BoxCollider>()->SetSize({60, 1, 100});
  walkable->AddComponent<tl::NavStatic>()->SetSurface(tl::NavSurface::Ground);
  w.trainObject->GetTransform().SetPosition({0, 0, 40});
  w.Set("_resetPositionOnStart", false);
  w.Set("_moveSpeed", 5.0f);
  w.Start();
  w.BeginLevel();
  ASSERT_EQ(w.mover->IsMoving(), c.rolling);
  w.hero->GetObject().GetComponentInChildren<HeroShooter>()->SetEnabled(false);
  tl::Vec3 coal = w.train->Wagons()[1]->GetTransform().Position();
  w.hero->SetDataFromSaveData(coal + c.hero, w.hero->CurrentHP());
  Enemy* enemy = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Bruiser"), coal + c.start, {})
                     ->GetComponent<Enemy>();
  enemy->SetTarget(w.hero);
  // Overlap widens the car by this radius, so the enemy's rim is measured and not his middle: a
  // centre 0.2 m outside the car's side with a radius of 0.5 counts as 0.3 deep.
  const float radius = enemy->GetObject().GetComponent<tl::NavAgent>()->Radius();
  float deepest = 0;
  for (int frame = 0; frame < 300; ++frame) {
    w.world.ctx.Step();
    // The worst overlap of the run counts, from the first step on. The enemy put inside the coal
    // car must therefore be out by the end of that step, and crossing a car for a single frame
    // fails as well.
    for (const tl::Ref<tl::BoxCollider>& car : w.train->AttackColliders())
      deepest = std::max(deepest, Overlap(*car.Get(), enemy->GetTransform().Position(), radius));
  }
  EXPECT_LT(deepest, 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, TrainFootprintTest,
    ::testing::Values(FootprintCase{"walking across the standing train", {4, 0, 0}, {-8, 0, 0}, false},
                      FootprintCase{"inside the coal car", {0.3f, 0, 0.5f}, {8, 0, 0}, false},
                      FootprintCase{"walking at the locomotive's nose", {0.3f, 0, 8}, {0.3f, 0, -20}, false},
                      FootprintCase{"beside the rolling train", {1.1f, 0, -6}, {1.1f, 0, -20}, true}));

}  // namespace
}  // namespace game::test
