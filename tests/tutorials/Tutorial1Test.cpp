#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyManager.h"
#include "tutorials/RecordedAnalytics.h"
#include "tutorials/Tutorial1.h"
#include "waves/WaveTestWorld.h"

namespace game::test {
namespace {

// The script before a wave manager of plain enemies, one alive at a time so that the field
// empties between spawns; the level has begun.
class Tutorial1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    w.AddWideGround();
    ASSERT_NE(w.SpawnHero(), nullptr);
    script = tl::SceneObject::Create("Tutorial Script")->AddComponent<Tutorial1>();
    waves = w.AddWaves(R"({"_simpleEnemies": )" + WaveTestWorld::Group({"Simple"}, 40) +
                           R"(, "_spawnDelay": 0.2})",
                       1);
    w.game->StartGame();
  }
  // Steps until an enemy of the manager lives and has started, and returns it.
  Enemy* NextSpawn() {
    Enemy* spawned = nullptr;
    tl::Connection c = waves->OnEnemySpawn.Subscribe([&](Enemy* e) { spawned = e; });
    for (int i = 0; i < 120 && !spawned; ++i) w.ctx.Step();
    w.ctx.Step();
    return spawned;
  }
  // Kills every living enemy; the field is empty until the next frame's spawn.
  static void KillAlive() {
    for (EnemyBase* e : EnemyManager::AliveEnemies())
      if (auto* enemy = dynamic_cast<Enemy*>(e)) enemy->ApplyDamage(1e6f);
  }

  RecordedAnalytics analytics;
  WaveTestWorld w;
  Tutorial1* script = nullptr;
  WaveManager* waves = nullptr;
};

TEST_F(Tutorial1Test, TheFirstEnemyAfterTheSecondWaveStartHurriesTheThirdIn) {
  EXPECT_EQ(script->CurrentWave(), 1) << "the manager's own start is counted";
  ASSERT_NE(NextSpawn(), nullptr);
  KillAlive();
  waves->NextWave();
  EXPECT_EQ(script->CurrentWave(), 2);
  EXPECT_EQ(analytics.Names("tutorial_"), std::vector<std::string>{"tutorial_1_kill_simple"});
  EXPECT_TRUE(script->ArmedForSpawn());

  Enemy* first = NextSpawn();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(script->WatchingEnemy());
  EXPECT_FALSE(script->ArmedForSpawn()) << "only the first spawn counts";
  EXPECT_EQ(script->CurrentWave(), 2);
  first->ApplyDamage(1e6f);
  EXPECT_EQ(script->CurrentWave(), 3) << "its death started the next wave at once";
  EXPECT_EQ(analytics.Names("tutorial_"),
            (std::vector<std::string>{"tutorial_1_kill_simple", "tutorial_1_kill_middle"}));
  EXPECT_FALSE(script->WatchingEnemy());
}

// Deaths that empty the field before the fifth wave start end nothing; after it the first
// empty field wins the level.
TEST_F(Tutorial1Test, OnlyAnEmptyFieldAfterTheFifthWaveStartCompletesTheLevel) {
  // Each round: one enemy spawns and dies, emptying the field; then the level's control may
  // start a wave. The second round's enemy is the watched one, whose death starts a wave.
  struct Round {
    bool levelStartsWave;
    int wavesAfter;
  };
  for (const Round& r : {Round{true, 2}, Round{false, 3}, Round{true, 4}, Round{true, 5}}) {
    ASSERT_NE(NextSpawn(), nullptr);
    KillAlive();
    EXPECT_TRUE(EnemyManager::AliveEnemies().empty());
    EXPECT_EQ(w.game->GameState(), Game::State::Game) << "an empty field before " << r.wavesAfter;
    EXPECT_FALSE(script->ArmedForEmpty());
    if (r.levelStartsWave) waves->NextWave();
    EXPECT_EQ(script->CurrentWave(), r.wavesAfter);
  }
  EXPECT_TRUE(script->ArmedForEmpty());
  ASSERT_NE(NextSpawn(), nullptr);
  EXPECT_EQ(w.game->GameState(), Game::State::Game) << "one enemy still lives";
  KillAlive();
  EXPECT_TRUE(script->Completed());
  EXPECT_EQ(w.game->GameState(), Game::State::Win);
}

}  // namespace
}  // namespace game::test
