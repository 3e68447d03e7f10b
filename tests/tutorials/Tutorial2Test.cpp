/*
 * Checks which object the footstep trail leads to on this level, how finished segments are
 * reported and what a train attack changes. The fixture finds the script, the trail, the hero and
 * the railroad objects in the loaded scene. The tests then change the world through inventory
 * calls, railroad drops and wave events, and compare Target() with the expected object. After some
 * changes a test calls UpdateArrows() itself, while others must move the trail on their own, so
 * the order of change, update and check matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "pickups/Trigger.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateOf.inl"
#include "railroad/EnemyInventory.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "train/Train.h"
#include "tutorials/RecordedAnalytics.h"
#include "tutorials/StepsArrow.h"
#include "tutorials/Tutorial2.h"
#include "waves/WaveManager.h"

namespace game::test {
namespace {

// The third level of the game, the rails-building lesson, still in its menu: nothing moves
// and the guidance is driven by hand.
class Tutorial2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    auto found = tl::Engine::Current().FindObjectsOfType<Tutorial2>();
    ASSERT_EQ(found.size(), 1u) << "the third level holds the rails-building tutorial";
    script = found.front();
    arrow = script->Arrow();
    hero = Hero::Instance.Get();
    inventory = HeroInventory::Instance.Get();
    station = RailsDropPoint::Instance.Get();
    railroad = Railroad::Instance.Get();
    ASSERT_TRUE(arrow && hero && inventory && station && railroad);
    // NearestPlaced() reads these pointers later, so it must not be called once a test has
    // destroyed the enemies.
    for (Enemy* e : tl::Engine::Current().FindObjectsOfType<Enemy>()) placed.push_back(e);
    ASSERT_EQ(placed.size(), 3u);
  }

  bool Shown() const { return arrow->GetObject().ActiveInHierarchy(); }
  // A hidden trail gives null, so one comparison with an object checks both that the trail shows
  // and where it leads.
  tl::SceneObject* Target() const { return Shown() ? arrow->Target() : nullptr; }
  tl::SceneObject* NearestPlaced() const {
    tl::Vec3 at = hero->GetTransform().Position();
    Enemy* best = nullptr;
    // The strict comparison keeps the earlier enemy on a tie; the result is used unchecked, which
    // the count of three in SetUp() allows.
    for (Enemy* e : placed)
      if (!best || tl::Vec3::Distance(e->GetTransform().Position(), at) <
                       tl::Vec3::Distance(best->GetTransform().Position(), at))
        best = e;
    return &best->GetObject();
  }
  static int FreeRailsNear(tl::Vec3 point) {
    int n = 0;
    // The two spots checked on start lie 6 m apart, so with a radius of 0.6 m one piece cannot
    // count for both.
    for (RailsItem* item : tl::Engine::Current().FindObjectsOfType<RailsItem>())
      n += item->CurrentPhase() == RailsItem::Phase::Free &&
           tl::Vec3::Distance(item->GetTransform().Position(), point) < 0.6f;
    return n;
  }

  // Members are built in this order, so the recorder exists before the scene loads and outlives
  // it.
  RecordedAnalytics analytics;
  GameScene s{2};
  Tutorial2* script = nullptr;
  StepsArrow* arrow = nullptr;
  Hero* hero = nullptr;
  HeroInventory* inventory = nullptr;
  RailsDropPoint* station = nullptr;
  Railroad* railroad = nullptr;
  std::vector<Enemy*> placed;
};

TEST_F(Tutorial2Test, OnStartOnePieceIsInHandTwoLieAheadAndEachPlacedEnemyCarriesOne) {
  EXPECT_EQ(inventory->Count(), 1);
  tl::Vec3 ahead = hero->GetTransform().Position() + tl::Vec3{0, 1, 3};
  EXPECT_EQ(FreeRailsNear(ahead + tl::Vec3{3, 0, 0}), 1);
  EXPECT_EQ(FreeRailsNear(ahead + tl::Vec3{-3, 0, 0}), 1);
  for (Enemy* e : placed) {
    auto* carried = e->GetObject().GetComponentInChildren<EnemyInventory>();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->Count(), 1) << e->GetObject().Name();
    // The cast compares interface addresses, which need not equal the address of the Hero object
    // itself.
    EXPECT_EQ(e->Target(), static_cast<IEnemyTargetable*>(hero));
  }
  EXPECT_FALSE(Shown()) << "the trail waits for the level";
  EXPECT_FALSE(script->ActiveArrows());
}

// Free hands: the nearest dropped piece, else the nearest enemy carrying one; full hands: the
// drop point; inside its trigger nothing; nothing to fetch: nothing.
TEST_F(Tutorial2Test, TheFootstepsLeadToTheNextThingToDo) {
  script->UpdateArrows();
  EXPECT_EQ(Target(), NearestPlaced()) << "no loose pieces: an enemy carrying one";

  // With the piece from the start this makes five in hand, which the test takes as full.
  for (int i = 0; i < 4; ++i) inventory->SpawnRailsItem();
  script->UpdateArrows();
  EXPECT_EQ(Target(), &station->GetObject()) << "full hands";

  Trigger& trigger = *station->GetTrigger();
  // The trigger's events are raised by hand; the hero does not move.
  trigger.OnHeroEnter.Invoke(*hero);
  EXPECT_FALSE(Shown()) << "inside the drop point";
  trigger.OnHeroExit.Invoke(*hero);
  EXPECT_FALSE(Shown()) << "still full: the same target, and a hidden trail stays hidden";

  while (RailsItem* item = inventory->GetRailsItem()) tl::Destroy(&item->GetObject());
  // The loop ends when GetRailsItem() returns null for an empty stack. No UpdateArrows() comes
  // before this check: taking pieces out must turn the trail by itself.
  EXPECT_EQ(Target(), NearestPlaced()) << "emptied hands";

  RailsItem* dropped = tl::Instantiate(railroad->RailsItemPrefab(),
                                       hero->GetTransform().Position() + tl::Vec3{8, 0, -6}, {});
  // Dropping and taking a piece must also turn the trail without a call to UpdateArrows().
  railroad->DropRailsItem(*dropped);
  EXPECT_EQ(Target(), &dropped->GetObject()) << "a piece an enemy dropped comes first";
  railroad->TakeRailsItem(*dropped);
  EXPECT_EQ(Target(), NearestPlaced());

  for (Enemy* e : placed) tl::Destroy(&e->GetObject());
  // The step lets the pending destruction take effect before the script looks for a target again.
  s.ctx.Step();
  script->UpdateArrows();
  EXPECT_FALSE(Shown()) << "nothing left to fetch";
}

TEST_F(Tutorial2Test, EachBuiltSegmentIsReportedWithItsCountFromOne) {
  for (int segment = 0; segment < 2; ++segment) {
    // Asked anew for each segment, because finishing one makes the next one current.
    Rails* rails = railroad->GetNextRailsInfo().Rails.Get();
    ASSERT_NE(rails, nullptr);
    for (int part = 0; part < rails->PartsCount(); ++part) rails->BuildPart();
  }
  // Despite the name this counts finished segments: 2 here, whatever PartsCount() returned for
  // each.
  EXPECT_EQ(script->TotalBuildParts(), 2);
  EXPECT_EQ(analytics.Names("tutorial_2"),
            (std::vector<std::string>{"tutorial_2_build_part_1", "tutorial_2_build_part_2"}));
}

// During a train attack the footsteps lead to the train until the hero is near it; the other
// guidance waits, and takes over again when the attack ends.
TEST_F(Tutorial2Test, ATrainAttackLeadsTheHeroToTheTrain) {
  WaveManager* waves = WaveManager::Instance();
  Train* train = Train::Instance.Get();
  ASSERT_TRUE(waves && train);
  waves->OnTrainsWaveStart.Invoke();
  EXPECT_TRUE(script->TrainAttack());
  EXPECT_EQ(Target(), &train->GetObject());
  for (int i = 0; i < 4; ++i) inventory->SpawnRailsItem();
  script->UpdateArrows();
  EXPECT_EQ(Target(), &train->GetObject()) << "full hands do not turn the trail";

  s.ctx.Step(70);
  EXPECT_TRUE(Shown()) << "the hero is still far from the train";
  // Loading saved data is used to move the hero: 4 m from the train, with his health unchanged.
  hero->SetDataFromSaveData(train->GetTransform().Position() + tl::Vec3{4, 0, 0},
                            hero->CurrentHP());
  // At 60 frames a second this gives the script a little over a second to notice the new distance.
  s.ctx.Step(65);
  EXPECT_FALSE(Shown()) << "near the train";

  waves->OnTrainsWaveEnd.Invoke();
  EXPECT_FALSE(script->TrainAttack());
  EXPECT_EQ(Target(), &station->GetObject()) << "back to the hands' errand";
  EXPECT_EQ(analytics.Names("tutorial_2"),
            std::vector<std::string>{"tutorial_2_train_wave_complete"});
}

}  // namespace
}  // namespace game::test
