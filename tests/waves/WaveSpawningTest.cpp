/*
 * Runs the wave manager through game time and checks when enemies come out, what holds them back
 * and when the level is won. Each test adds its wave, attaches a SpawnLog and then starts the
 * game; that order matters, because spawning begins with the start and the log would miss earlier
 * spawns. Tests then let time pass, kill enemies by their place in the log and read the manager's
 * counts and the game's state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/data/SnapshotSections.h"
#include "waves/WaveSnapshot.h"
#include "waves/WaveTestWorld.h"

namespace game::test {
namespace {

using tl::test::kTestFrame;

// Spawns fall on whole frames, so each of two compared times can be off by up to a frame.
constexpr float kTwoFrames = 2 * kTestFrame;

// What the manager spawned, and when (game time).
struct SpawnLog {
  // The listener holds `this`, so a log must stay where it was built. The connection is declared
  // after the lists: they exist before it can write to them and outlive it.
  explicit SpawnLog(WaveManager& waves)
      : connection(waves.OnEnemySpawn.Subscribe([this](Enemy* e) {
          enemies.emplace_back(e);
          times.push_back(static_cast<float>(tl::Time::Elapsed()));
        })) {}
  // Takes no step. The tests read counts and game state right after it, so a death has to be
  // handled within the damage call.
  void Kill(size_t i) { enemies.at(i)->ApplyDamage(1e6f); }

  std::vector<tl::Ref<Enemy>> enemies;
  // times[i] belongs to enemies[i].
  std::vector<float> times;
  tl::Connection connection;
};

// The bosses are made from the Simple template: the group an enemy is listed in makes it a boss to
// the wave, not its template.
std::string OnlyBosses(int count, float delay) {
  return "{\"_bosses\": " + WaveTestWorld::Group({"Simple"}, count) +
         ", \"_spawnDelay\": " + std::to_string(delay) + "}";
}

TEST(WaveSpawningTest, AnEmptyWaveDropsAnEntryAFrameAndNeverWins) {
  WaveTestWorld world;
  world.AddWideGround();
  WaveManager* waves = world.AddWaves("{}");
  SpawnLog spawned(*waves);
  world.game->StartGame();
  // An empty wave still queues eight entries, one dropped per step: 7 are left after the first and
  // 0 after the eighth. The break comes before the decrement, which would wrap the unsigned
  // counter round at 0.
  for (size_t left = 7;; --left) {
    world.ctx.Step();
    EXPECT_EQ(waves->Queue().size(), left);
    if (left == 0) break;
  }
  EXPECT_FALSE(waves->Active());
  world.ctx.Simulate(3);
  EXPECT_TRUE(spawned.enemies.empty());
  // With no enemy there is no last death, so the game keeps running after the queue is empty.
  EXPECT_EQ(world.game->GameState(), Game::State::Game);
  EXPECT_EQ(world.log.Count(tl::LogLevel::Error), 0);
}

// With the cap reached the manager looks again every second; a death lets the next spawn out
// at the following look, and the one after comes at the wave's own delay.
TEST(WaveSpawningTest, AtTheCapItRetriesEverySecondAndResumesAfterDeaths) {
  WaveTestWorld world;
  world.AddWideGround();
  WaveManager* waves = world.AddWaves(
      "{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple"}, 10) + ", \"_spawnDelay\": 0.5}",
      3);
  SpawnLog spawned(*waves);
  world.game->StartGame();
  // Spawns at about 0, 0.5 and 1 second fill the cap of 3.
  world.ctx.Simulate(1.2f);
  ASSERT_EQ(spawned.times.size(), 3u);
  EXPECT_NEAR(spawned.times[1] - spawned.times[0], 0.5f, kTwoFrames);
  EXPECT_NEAR(spawned.times[2] - spawned.times[1], 0.5f, kTwoFrames);
  // The manager would have spawned again one delay after the third enemy, at about 1.5 seconds,
  // and found the cap there.
  float firstRefusal = spawned.times[2] + 0.5f;
  // Just after the first look that found the cap: the next look is a second later.
  world.ctx.Simulate(firstRefusal + 0.1f - static_cast<float>(tl::Time::Elapsed()));
  ASSERT_EQ(spawned.times.size(), 3u) << "held at the cap";
  float kills = static_cast<float>(tl::Time::Elapsed());
  spawned.Kill(0);
  spawned.Kill(1);
  EXPECT_EQ(waves->AliveEnemies(), 1);
  // Covers the look at about 2.5 seconds, which spawns the fourth enemy, the fifth at 3, and the
  // looks after it, which find three alive again.
  world.ctx.Simulate(3);
  ASSERT_EQ(spawned.times.size(), 5u) << "two deaths, two spawns, then the cap again";
  EXPECT_GT(spawned.times[3], kills);
  EXPECT_NEAR(spawned.times[3] - firstRefusal, 1, kTwoFrames) << "the next look, a second on";
  EXPECT_NEAR(spawned.times[4] - spawned.times[3], 0.5f, kTwoFrames);
  EXPECT_EQ(waves->AliveEnemies(), 3);
}

// Spawn points are found through the screen: with no main camera the wave waits, says so once,
// and goes on once a camera is there.
TEST(WaveSpawningTest, WithoutAMainCameraTheWaveWaitsAndWarnsOnce) {
  WaveTestWorld world;
  world.AddWideGround();
  world.camera->isMain = false;
  WaveManager* waves = world.AddWaves(OnlyBosses(2, 0.1f));
  SpawnLog spawned(*waves);
  world.game->StartGame();
  // Thirty times the spawn delay, so only the lack of a camera can be keeping the enemies back.
  world.ctx.Simulate(3);
  EXPECT_TRUE(spawned.enemies.empty());
  // Counts the lines that hold the text; each comparison adds 0 or 1.
  int warnings = 0;
  for (const auto& line : world.log.Lines())
    warnings += line.text.find("no main camera") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(world.log.Count(tl::LogLevel::Error), 0);
  world.camera->isMain = true;
  world.ctx.Simulate(1.5f);
  EXPECT_EQ(spawned.enemies.size(), 2u);
  EXPECT_EQ(waves->TotalEnemies(), 2);
}

// An enemy that cannot be made leaves the wave with an error, so killing the others still wins.
TEST(WaveSpawningTest, AnEnemyThatCannotBeMadeLeavesTheWaveAndTheOthersStillWin) {
  struct Case {
    const char* name;
    std::string strong;
  };
  // Two ways to fail: the first group counts an enemy but names nothing to make it from, the
  // second names a template without an enemy in it.
  const Case cases[] = {
      {"a group naming no template", "{\"_count\": 1}"},
      {"a template that is no enemy", WaveTestWorld::Group({"Parts/Health Bar"}, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveTestWorld world;
    world.AddWideGround();
    WaveManager* waves =
        world.AddWaves("{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple"}, 2) +
                       ", \"_strongEnemies\": " + c.strong + ", \"_spawnDelay\": 0.1}");
    SpawnLog spawned(*waves);
    // The enemy that cannot be made is counted at first, 2 + 1; the total falls to 2 only when its
    // spawn fails.
    ASSERT_EQ(waves->TotalEnemies(), 3);
    world.game->StartGame();
    world.ctx.Simulate(1);
    EXPECT_EQ(spawned.enemies.size(), 2u);
    EXPECT_EQ(waves->TotalEnemies(), 2);
    EXPECT_EQ(waves->AliveEnemies(), 2);
    // A single error also shows that the failed spawn is not tried over and over.
    EXPECT_EQ(world.log.Count(tl::LogLevel::Error), 1);
    spawned.Kill(0);
    EXPECT_EQ(world.game->GameState(), Game::State::Game);
    spawned.Kill(1);
    EXPECT_EQ(world.game->GameState(), Game::State::Win);
  }
}

TEST(WaveSpawningTest, TheBossAttackStartsOnceAWaveAndEndsWithTheNextWave) {
  WaveTestWorld world;
  world.AddWideGround();
  WaveManager* waves = world.AddWaves(OnlyBosses(3, 0.1f));
  SpawnLog spawned(*waves);
  int starts = 0, ends = 0;
  tl::Connection start = waves->OnBossAttackStart.Subscribe([&] {
    ++starts;
    // The flag must already be up when listeners hear of the start.
    EXPECT_TRUE(waves->BossAttack());
  });
  tl::Connection end = waves->OnBossAttackEnd.Subscribe([&] { ++ends; });
  world.game->StartGame();
  world.ctx.Simulate(1);
  EXPECT_EQ(spawned.enemies.size(), 3u);
  EXPECT_EQ(starts, 1) << "at the first boss only";
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(waves->Active()) << "the queue ran out";

  // The attack outlasts its queue: all bosses are out and the manager is idle, yet only this call
  // ends it.
  waves->NextWave();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(waves->BossAttack());
  waves->NextWave();
  EXPECT_EQ(ends, 1) << "no attack was running";
  world.ctx.Simulate(1);
  EXPECT_EQ(spawned.enemies.size(), 3u) << "a new queue does not switch spawning back on";
}

// Gives back an enemy's kind from its object's name, which is its template's. Both simple
// templates map to one kind, and at() throws on a name that is not listed.
const std::map<std::string, EnemyType> kKindOfTemplate = {{"Simple", EnemyType::Simple},
                                                          {"Simple Runner", EnemyType::Simple},
                                                          {"Bruiser", EnemyType::Strong},
                                                          {"Fireball Thrower", EnemyType::MiniBoss},
                                                          {"Boss", EnemyType::Boss}};

// The example wave with the real templates: the kinds come out in queue order, each spawned
// enemy goes for the hero, every death is counted, and the last one wins the level.
TEST(WaveSpawningTest, TheWholeWaveSpawnsInQueueOrderAndItsLastDeathWins) {
  WaveTestWorld world;
  world.AddWideGround();
  Hero* hero = world.SpawnHero();
  ASSERT_NE(hero, nullptr);
  WaveManager* waves = world.AddWaves(
      "{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple", "Simple Runner"}, 10) +
      ", \"_strongEnemies\": " + WaveTestWorld::Group({"Bruiser"}, 5) +
      ", \"_miniBosses\": " + WaveTestWorld::Group({"Fireball Thrower"}, 1) +
      ", \"_bosses\": " + WaveTestWorld::Group({"Boss"}, 1) + ", \"_spawnDelay\": 0.05}");
  SpawnLog spawned(*waves);
  std::vector<EnemyType> kinds;
  tl::Connection check = waves->OnEnemySpawn.Subscribe([&](Enemy* enemy) {
    EXPECT_EQ(enemy->Target(), hero);
    kinds.push_back(kKindOfTemplate.at(enemy->GetObject().Name()));
  });
  world.game->StartGame();
  // Seventeen spawns at 0.05 seconds apart take about 0.8 seconds, and the default cap of 20 is
  // never reached.
  world.ctx.Simulate(2);
  const EnemyType S = EnemyType::Simple, T = EnemyType::Strong;
  // The queue for 10 simple and 5 strong enemies written out: 5 simple, 1 strong, 2 simple, 2
  // strong, 3 simple, 2 strong, then the mini-boss and the boss.
  EXPECT_EQ(kinds, (std::vector<EnemyType>{S, S, S, S, S, T, S, S, T, T, S, S, S, T, T,
                                           EnemyType::MiniBoss, EnemyType::Boss}));
  ASSERT_EQ(spawned.enemies.size(), 17u);
  EXPECT_TRUE(waves->BossAttack());
  EXPECT_EQ(waves->AliveEnemies(), 17);

  // An enemy the manager did not spawn is not one of the wave's.
  tl::SceneObject* placed =
      tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), tl::Vec3{3, 0, 3}, {});
  placed->GetComponent<Enemy>()->ApplyDamage(1e6f);
  EXPECT_EQ(waves->DeadEnemies(), 0);

  // Each death must raise exactly one change, with the new count already set: 16 changes after 16
  // kills, and the game still running until the boss, last in the list, dies.
  std::vector<int> deadSeen;
  tl::Connection counts =
      waves->OnEnemiesChange.Subscribe([&] { deadSeen.push_back(waves->DeadEnemies()); });
  for (size_t i = 0; i < 16; ++i) spawned.Kill(i);
  EXPECT_EQ(deadSeen.size(), 16u);
  EXPECT_EQ(deadSeen.back(), 16);
  EXPECT_EQ(world.game->GameState(), Game::State::Game);
  spawned.Kill(16);
  EXPECT_EQ(deadSeen.size(), 17u);
  EXPECT_EQ(waves->AliveEnemies(), 0);
  EXPECT_EQ(world.game->GameState(), Game::State::Win);
}

TEST(WaveSpawningTest, TheSnapshotReportsTheWaveCounts) {
  WaveTestWorld world;
  world.AddWideGround();
  WaveManager* waves = world.AddWaves(OnlyBosses(2, 0.1f));
  SpawnLog spawned(*waves);
  world.game->StartGame();
  world.ctx.Simulate(1);
  // One of two bosses dies, so the snapshot must show 1 alive and 1 dead; the total stays 2, as
  // deaths do not lower it, and the boss attack is still on.
  spawned.Kill(0);
  std::string json;
  for (const auto& section : tl::SnapshotSections::Collect())
    if (section.name == "waves") json = section.json;
  WaveSnapshot read;
  tl::LoadReport report;
  ASSERT_TRUE(tl::RecordJson::Read(json, read, report)) << json;
  EXPECT_EQ(read.alive, 1);
  EXPECT_EQ(read.dead, 1);
  EXPECT_EQ(read.total, 2);
  EXPECT_TRUE(read.bossAttack);
}

}  // namespace
}  // namespace game::test
