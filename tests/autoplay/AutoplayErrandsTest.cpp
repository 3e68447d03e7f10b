#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "game/Game.h"
#include "game/GlobalObjects.h"
#include "game/KeySave.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "hero/HeroShooter.h"
#include "paths/PathMover.h"
#include "paths/Waypath.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/math/MathUtil.h"
#include "platform/store/Prefs.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "support/GameTestContext.h"
#include "train/Train.h"
#include "train/Wagon.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

using tl::Vec3;

float Flat(Vec3 a, Vec3 b) { return tl::Vec2{a.x - b.x, a.z - b.z}.Length(); }

// The first arena with the autoplayer, run until it started: its railway and train stay, but
// its wave is held back and its pieces (loose or carried) are gone, so only what a test places is
// about.
class AutoplayErrandsTest : public ::testing::Test {
 protected:
  void Start() {
    // Past the teaching levels: the first arena, its railway and train out from the start.
    KeySave::SetInt(KeySave::level, 3);
    GlobalObjects::Install(ctx.engine());
    Autoplay::Install(ctx.engine(), -1);
    ASSERT_TRUE(ctx.engine().Start(0));
    ctx.Simulate(2.0f);
    hero = Hero::Instance.Get();
    train = Train::Instance.Get();
    railroad = Railroad::Instance.Get();
    inventory = HeroInventory::Instance.Get();
    ASSERT_TRUE(hero && train && railroad && inventory && WaveManager::Instance());
    ASSERT_EQ(Game::Instance->GameState(), Game::State::Game);
    WaveManager::Instance()->SetEnabled(false);
    for (EnemyBase* e : EnemyManager::AliveEnemies()) tl::Destroy(&e->GetObject());
    for (RailsItem* item : RailsItem::All())
      if (item->CurrentPhase() == RailsItem::Phase::Free) tl::Destroy(&item->GetObject());
    while (RailsItem* carried = inventory->GetRailsItem()) tl::Destroy(&carried->GetObject());
    ctx.Step();
  }

  // A place on the track this far (flat) from the train, further along.
  Vec3 AlongTheTrack(float away) const {
    Waypath* path = railroad->GetWaypath();
    float d = train->GetPathMover()->Distance;
    while (d < path->TotalDistance() && Flat(path->GetPosition(d), train->Position()) < away)
      d += 0.5f;
    return path->GetPosition(d);
  }

  void Teleport(Vec3 to, float hp) { hero->SetDataFromSaveData({to.x, 0, to.z}, hp); }

  float FromTrain() const { return Flat(hero->Position(), train->Position()); }

  tl::test::GameTestContext ctx;
  Hero* hero = nullptr;
  Train* train = nullptr;
  Railroad* railroad = nullptr;
  HeroInventory* inventory = nullptr;
};

// A full stack goes to the station, and he stands in its trigger until it took what the gap
// needs, then brings the rest to the next gap; a crowd round the station (his gun silent, so
// that it never thins out) does not keep a healthy hero off it.
class AutoplayStationTest : public AutoplayErrandsTest,
                            public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayStationTest, CarriesAFullStackToTheStationAndStaysUntilItIsTaken) {
  Start();
  while (inventory->FreeSpace() > 0) inventory->SpawnRailsItem();
  int carried = inventory->Count();
  int built = railroad->TotalBuildedParts();
  Rails* gap = RailsDropPoint::Instance->ActiveRails();
  ASSERT_NE(gap, nullptr);
  int missing = gap->PartsCount() - gap->ActiveParts();
  ASSERT_LT(missing, carried) << "some pieces are left for the next gap";
  Vec3 station = RailsDropPoint::Instance->GetTransform().Position();
  hero->GetObject().GetComponent<HeroShooter>()->SetEnabled(GetParam() == 0);
  for (int i = 0; i < GetParam(); ++i) {
    float angle = 2 * tl::kPi * static_cast<float>(i) / static_cast<float>(GetParam());
    Vec3 at = station +
              Vec3{std::sin(angle), 0, std::cos(angle)} * (4.0f + static_cast<float>(i % 3) * 2);
    tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), at, {})
        ->GetComponent<Enemy>()
        ->SetTarget(hero);
  }
  ctx.Simulate(15.0f);
  EXPECT_EQ(gap->ActiveParts(), gap->PartsCount()) << "the gap he stood by is built";
  if (GetParam() == 0) {
    EXPECT_EQ(railroad->TotalBuildedParts(), built + carried) << "the rest went to the next gap";
  }
  EXPECT_TRUE(hero->Alive());
}

INSTANTIATE_TEST_SUITE_P(EnemiesByTheStation, AutoplayStationTest, ::testing::Values(0, 14));

TEST_F(AutoplayErrandsTest, RunsBackToTheTrainBeforeItsWarningDistance) {
  Start();
  float warning = train->PulsingHeroDistance();
  Teleport(AlongTheTrack(warning * 0.95f), hero->MaxHP());
  ASSERT_GT(FromTrain(), warning * 0.9f);
  ctx.Simulate(10.0f);
  EXPECT_LT(FromTrain(), warning * 0.5f);
  EXPECT_EQ(train->Zone(), Train::HeroZone::Near);
}

// With no piece left near the train, one beyond its warning distance is fetched rather than
// the gap left waiting; the train never wears down for it.
TEST_F(AutoplayErrandsTest, FetchesAFarPieceWhenNoneIsLeftNearTheTrain) {
  Start();
  Vec3 far = AlongTheTrack(train->PulsingHeroDistance() * 1.2f);
  ASSERT_LT(Flat(far, train->Position()), train->DamagingHeroDistance() * 0.7f);
  tl::Instantiate(tl::TemplateRef("Prefabs/Railroad/Rails Item"), far + Vec3{0, 1, 0}, {});
  bool worn = false;
  for (int second = 0; second < 20 && inventory->Count() == 0; ++second) {
    ctx.Simulate(1.0f);
    worn = worn || train->Zone() == Train::HeroZone::Wear;
  }
  EXPECT_EQ(inventory->Count(), 1);
  EXPECT_FALSE(worn);
}

// The train-attack wave's events, raised by hand: between them he keeps by the train.
TEST_F(AutoplayErrandsTest, KeepsByTheTrainWhileATrainAttackWaveIsOn) {
  Start();
  Teleport(AlongTheTrack(30), hero->MaxHP());
  ctx.Simulate(2.0f);
  ASSERT_GT(FromTrain(), 18) << "nothing else draws him to the train";
  WaveManager::Instance()->OnTrainsWaveStart.Invoke();
  ctx.Simulate(5.0f);
  EXPECT_LT(FromTrain(), 10);
  Autoplay* bot = ctx.engine().FindObjectsOfType<Autoplay>().front();
  EXPECT_TRUE(bot->keeper.trainAttack);
  WaveManager::Instance()->OnTrainsWaveEnd.Invoke();
  EXPECT_FALSE(bot->keeper.trainAttack);
}

// A gunner that holds the last car under fire from beyond the guard distance of the
// locomotive draws him during a train attack; one that goes for him, or no attack on, does not.
TEST_F(AutoplayErrandsTest, InATrainAttackGoesForTheAttackerOutOfHisShot) {
  Start();
  Waypath* path = railroad->GetWaypath();
  float d = train->GetPathMover()->Distance;
  Vec3 along = (path->GetPosition(d) - path->GetPosition(d - 1)).Normalized();
  Vec3 side{-along.z, 0, along.x};
  ASSERT_FALSE(train->Wagons().empty());
  Vec3 lastCar = train->Wagons().back()->GetTransform().Position();
  Vec3 at = lastCar - along * 6.0f + side * 8.0f;
  Enemy* gunner = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Gunner"), at, {})
                      ->GetComponent<Enemy>();
  ctx.Step();
  Vec3 byTrain = train->Position() - side * 3.0f;
  TrainErrand keeper;
  ASSERT_GT(Flat(at, byTrain), keeper.guardDistance + HeroController::Instanse.Get()->AttackRadius());
  struct Case {
    const char* what;
    bool attack;
    IEnemyTargetable* target;
    bool drawn;
  };
  for (Case c : {Case{"it shoots the train", true, train, true},
                 Case{"it goes for the hero", true, hero, false},
                 Case{"no train attack on", false, train, false}}) {
    SCOPED_TRACE(c.what);
    gunner->SetTarget(c.target);
    keeper.trainAttack = c.attack;
    std::optional<ErrandGoal> goal = keeper.Choose(byTrain, 1.0f);
    EXPECT_EQ(goal && Flat(goal->point, at) < 0.5f, c.drawn);
  }
}

TEST_F(AutoplayErrandsTest, HealsInTheHealingZoneWhenHurt) {
  tl::Prefs::SetInt("HealingWagonUpgradeLevel", 1);
  Start();
  Teleport(AlongTheTrack(15), hero->MaxHP() * 0.3f);
  ctx.Simulate(12.0f);
  EXPECT_GT(hero->CurrentHP(), hero->MaxHP() * 0.9f);
}

}  // namespace
}  // namespace game
