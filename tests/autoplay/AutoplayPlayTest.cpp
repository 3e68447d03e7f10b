/*
 * Plays short scenes with the autoplayer at the controls and checks the outcome through the game's
 * own state: distance and health, money collected, perks picked. SetUp goes through the real start
 * of a level and then clears it. Each test adds one stimulus, lets time pass and compares with a
 * value taken beforehand or a fixed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "autoplay/Autoplay.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "game/Game.h"
#include "game/GlobalObjects.h"
#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "perks/HeroExperience.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "railroad/Railroad.h"
#include "railroad/RailsItem.h"
#include "support/GameTestContext.h"
#include "ui/UpgradePanel.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

using tl::Vec3;

// The real game scene with the autoplayer, run until it started the first level; the level's
// own waves and railway are held back so that only the enemies and drops a test places are
// about.
class AutoplayPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalObjects::Install(ctx.engine());
    Autoplay::Install(ctx.engine(), -1);
    ASSERT_TRUE(ctx.engine().Start(0));
    ctx.Simulate(2.0f);
    game = Game::Instance.Get();
    hero = Hero::Instance.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(game->GameState(), Game::State::Game);
    ASSERT_NE(WaveManager::Instance(), nullptr);
    // The waves stop before the living enemies are destroyed, so that no wave adds others behind
    // the clearing.
    WaveManager::Instance()->SetEnabled(false);
    for (EnemyBase* e : EnemyManager::AliveEnemies()) tl::Destroy(&e->GetObject());
    for (RailsItem* item : ctx.engine().FindObjectsOfType<RailsItem>()) tl::Destroy(&item->GetObject());
    if (Railroad* railroad = Railroad::Instance.Get()) tl::Destroy(&railroad->GetObject());
    ctx.Step();
  }

  Enemy* Spawn(Vec3 at) {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), at, {});
    Enemy* enemy = o->GetComponent<Enemy>();
    enemy->SetTarget(hero);
    return enemy;
  }

  // The pointers must still lead to existing enemies, which is why the crowd test turns the gun
  // off first. An empty list gives 1e9.
  float NearestEnemy(const std::vector<Enemy*>& enemies) const {
    float nearest = 1e9f;
    for (Enemy* e : enemies)
      nearest = std::min(nearest, Vec3::Distance(e->GetTransform().Position(), hero->Position()));
    return nearest;
  }

  tl::test::GameTestContext ctx;
  Game* game = nullptr;
  Hero* hero = nullptr;
};

// With his gun silent the crowd never thins out: only running keeps the hero unhurt.
TEST_F(AutoplayPlayTest, KeepsItsDistanceFromAChasingCrowd) {
  hero->GetObject().GetComponent<HeroShooter>()->SetEnabled(false);
  Vec3 at = hero->Position();
  std::vector<Enemy*> crowd;
  // Six enemies stand in a row 7 away along Z, at x offsets -6, -3.6, -1.2, 1.2, 3.6 and 6, so the
  // nearest two start about 7.1 from the hero.
  for (int i = 0; i < 6; ++i)
    crowd.push_back(Spawn(at + Vec3{-6.0f + 2.4f * static_cast<float>(i), 0, 7}));
  float full = hero->CurrentHP();
  float nearest = 1e9f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    ctx.Step();
    // The first 31 frames are left out of the distance; the health check at the end still covers
    // them.
    if (frame > 30) nearest = std::min(nearest, NearestEnemy(crowd));
  }
  EXPECT_GT(nearest, 2.5f) << "an enemy came within reach of a blow";
  EXPECT_EQ(hero->CurrentHP(), full);
  EXPECT_EQ(game->GameState(), Game::State::Game);
}

TEST_F(AutoplayPlayTest, FetchesADroppedDollar) {
  int before = game->MoneyCollected();
  // Offsets of 9 and 6 put the dollar about 10.8 from where the hero stands.
  tl::Instantiate(tl::TemplateRef("Prefabs/Pickups/Dollar"), hero->Position() + Vec3{9, 0, 6}, {});
  ctx.Simulate(6.0f);
  EXPECT_EQ(game->MoneyCollected(), before + 1);
}

TEST_F(AutoplayPlayTest, TakesAPerkCardWhenTheChoiceOpens) {
  HeroExperience* xp = HeroExperience::Instance();
  ASSERT_NE(xp, nullptr);
  xp->AddXP(xp->MaxXP());
  ctx.Step();
  UpgradePanel* panel = UpgradePanel::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen()) << "a level-up opens the choice";
  ctx.Simulate(1.5f);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(tl::Time::TimeScale(), 1.0f) << "the game goes on after the pick";
  // Which perk he takes is left open, so the counts are summed and only their total must be one.
  int picks = 0;
  for (const auto& [name, count] : xp->SelectedPerksToSave()) picks += count;
  EXPECT_EQ(picks, 1);
}

}  // namespace
}  // namespace game
