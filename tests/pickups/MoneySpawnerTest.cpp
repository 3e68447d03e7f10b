/*
 * Runs a money spawner through simulated minutes and counts the dollars it has placed. The saved
 * money and the level's own pace have to be in place before the spawner's first step, and the
 * level begins after that step. Nothing is picked up on the way, because the dollars appear well
 * beyond the magnet, so the living dollars equal the number placed.
 */
#include <gtest/gtest.h>

#include "pickups/LevelMoneySpawn.h"
#include "pickups/MoneySpawner.h"
#include "pickups/PickupTestWorld.h"
#include "platform/data/TemplateOf.inl"
#include "support/DesignerField.h"

namespace game::test {
namespace {

// A spawner with the defaults and the real dollar, in a level that begins once it started.
class MoneySpawnerTest : public ::testing::Test {
 protected:
  // A negative value means a new level with nothing saved; 0 would still be handed over as saved
  // data.
  MoneySpawner* MakeSpawner(int savedMoney = -1) {
    tl::SceneObject* o = tl::SceneObject::Create("Money Spawner");
    spawner = o->AddComponent<MoneySpawner>();
    tl::test::SetDesignerField(*spawner, "_prefab", tl::TemplateOf<Dollar>("Prefabs/Pickups/Dollar"));
    tl::test::SetDesignerField(*spawner, "_moneyValue", 3);
    if (savedMoney >= 0) spawner->SetDataFromSaveData(savedMoney);
    world.ctx.Step();
    world.BeginLevel();
    return spawner;
  }
  // Dollars placed so far, looked up after `seconds` more of play.
  size_t PlacedAfter(float seconds) {
    // Time adds up over calls: 29.5 followed by 1 looks at 30.5 s.
    world.ctx.Simulate(seconds);
    return PickupTestWorld::Living<Dollar>().size();
  }

  HeroTestWorld world;
  // Spawned by its initializer, so `world` must stay declared above it.
  Hero* hero = world.SpawnHero();
  MoneySpawner* spawner = nullptr;
};

TEST_F(MoneySpawnerTest, PlacesADollarEveryIntervalAroundTheHeroUpToTheLimit) {
  world.ctx.Step();
  MakeSpawner();
  // The default interval is 30 s, so there is nothing at 29.5 s and one dollar at 30.5 s. Ten are
  // reached by 300.5 s, and 120 s more add none.
  EXPECT_EQ(PlacedAfter(29.5f), 0u);
  ASSERT_EQ(PlacedAfter(1), 1u);
  Dollar* first = PickupTestWorld::Living<Dollar>().front();
  tl::Vec3 offset = first->GetTransform().Position() - hero->Position();
  // The direction is free, so only the length of the sideways offset is checked.
  EXPECT_NEAR(tl::Vec2(offset.x, offset.z).Length(), 50, 1e-2f);
  EXPECT_NEAR(offset.y, 0, 1e-3f) << "at the hero's height";
  EXPECT_EQ(first->Money(), 3);
  EXPECT_EQ(first->CurrentPhase(), DropItem::Phase::Lying) << "no hop";
  EXPECT_EQ(PlacedAfter(270), 10u);
  EXPECT_EQ(PlacedAfter(120), 10u);
  EXPECT_EQ(spawner->CurrentSpawn(), 10);
}

struct SavedMoney {
  int saved;
  size_t placed;
};
class MoneySpawnerSaveTest : public MoneySpawnerTest,
                             public ::testing::WithParamInterface<SavedMoney> {};

TEST_P(MoneySpawnerSaveTest, AContinuedLevelCountsTheSavedMoneyAgainstTheLimit) {
  world.ctx.Step();
  MakeSpawner(GetParam().saved);
  EXPECT_EQ(PlacedAfter(400), GetParam().placed);
}

// Saved money counts one for one against the limit of 10, whatever a dollar is worth: 4 saved
// leaves 6. With 12 saved the limit is already passed and none are placed.
INSTANTIATE_TEST_SUITE_P(Saves, MoneySpawnerSaveTest,
                         ::testing::Values(SavedMoney{4, 6}, SavedMoney{12, 0}));

TEST_F(MoneySpawnerTest, TheEndOfTheLevelStopsIt) {
  world.ctx.Step();
  MakeSpawner();
  world.ctx.Simulate(31);
  world.game->PlayerDie();
  // By 131 s a running spawner would have placed four.
  EXPECT_EQ(PlacedAfter(100), 1u);
}

// A level's own pace replaces the scene's; a continued level's saved money still counts.
TEST_F(MoneySpawnerTest, ALevelSetsItsOwnDistanceIntervalAndLimit) {
  world.ctx.Step();
  tl::SceneObject* level = tl::SceneObject::Create("Level");
  auto* pace = level->AddComponent<LevelMoneySpawn>();
  tl::test::SetDesignerField(*pace, "_spawnRadius", 12.0f);
  tl::test::SetDesignerField(*pace, "_spawnDelay", 5.0f);
  tl::test::SetDesignerField(*pace, "_maxSpawnCount", 4);
  MakeSpawner(1);
  EXPECT_EQ(PlacedAfter(4.5f), 0u);
  ASSERT_EQ(PlacedAfter(1), 1u);
  tl::Vec3 offset = PickupTestWorld::Living<Dollar>().front()->GetTransform().Position() - hero->Position();
  EXPECT_NEAR(tl::Vec2(offset.x, offset.z).Length(), 12, 1e-2f);
  // 105.5 s hold 21 intervals of 5 s, so it is the limit and not the time that stops it at 4 - 1 =
  // 3.
  EXPECT_EQ(PlacedAfter(100), 3u) << "a limit of 4 less the saved dollar";
}

}  // namespace
}  // namespace game::test
