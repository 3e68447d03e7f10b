/*
 * Checks how the wave manager turns a wave's four groups into its spawn queue. None of the tests
 * starts the game, so the queue is seen as built, with nothing taken from it. PrintTo lies outside
 * the test namespace because GoogleTest finds it through the namespace of SpawnQueue.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "waves/SpawnQueue.h"
#include "waves/WaveTestWorld.h"

namespace game {

// Readable failures: "Strong x 16" instead of the bytes.
void PrintTo(const SpawnQueue& entry, std::ostream* os) {
  // Indexed by the enum's value, so the names must keep the order of EnemyType.
  const char* names[] = {"Simple", "Strong", "MiniBoss", "Boss"};
  *os << names[static_cast<int>(entry.EnemyType)] << " x " << entry.LeftCount;
}

namespace test {
namespace {

using Q = SpawnQueue;
constexpr EnemyType S = EnemyType::Simple;
constexpr EnemyType T = EnemyType::Strong;
constexpr EnemyType M = EnemyType::MiniBoss;
constexpr EnemyType B = EnemyType::Boss;

// All groups name the same template, since only their counts shape the queue.
std::string WaveOf(int simple, int strong, int miniBosses, int bosses) {
  auto group = [](int count) { return WaveTestWorld::Group({"Simple"}, count); };
  return "{\"_simpleEnemies\": " + group(simple) + ", \"_strongEnemies\": " + group(strong) +
         ", \"_miniBosses\": " + group(miniBosses) + ", \"_bosses\": " + group(bosses) + "}";
}

// Simple and strong enemies alternate in three batches; shares are rounded up in single
// precision (0.3 x 50 is 16 there, 15 in exact arithmetic), and the last batch of a group takes
// only what is left, so every enemy is queued once.
TEST(WaveQueueTest, SplitsTheWaveIntoEightEntriesInOrder) {
  // With 10 simple enemies the shares are 5, 2 and 3. With 7 they are 3.5 and 1.4, rounded up to 4
  // and 2, which leaves 1 for the last batch. Strong ones go the other way: 5 give 1, then 1.5
  // rounded up to 2, then the remaining 2. Empty entries stay in the queue, so it has eight even
  // for an empty wave.
  struct Case {
    int simple, strong, miniBosses, bosses;
    std::vector<SpawnQueue> queue;
  };
  const Case cases[] = {
      {10, 5, 1, 1, {Q(S, 5), Q(T, 1), Q(S, 2), Q(T, 2), Q(S, 3), Q(T, 2), Q(M, 1), Q(B, 1)}},
      {0, 50, 0, 0, {Q(S, 0), Q(T, 10), Q(S, 0), Q(T, 16), Q(S, 0), Q(T, 24), Q(M, 0), Q(B, 0)}},
      {50, 0, 0, 0, {Q(S, 25), Q(T, 0), Q(S, 10), Q(T, 0), Q(S, 15), Q(T, 0), Q(M, 0), Q(B, 0)}},
      {7, 3, 2, 3, {Q(S, 4), Q(T, 1), Q(S, 2), Q(T, 1), Q(S, 1), Q(T, 1), Q(M, 2), Q(B, 3)}},
      {1, 1, 0, 0, {Q(S, 1), Q(T, 1), Q(S, 0), Q(T, 0), Q(S, 0), Q(T, 0), Q(M, 0), Q(B, 0)}},
      {0, 0, 0, 0, {Q(S, 0), Q(T, 0), Q(S, 0), Q(T, 0), Q(S, 0), Q(T, 0), Q(M, 0), Q(B, 0)}},
  };
  for (const Case& c : cases) {
    WaveTestWorld world;
    WaveManager* waves = world.AddWaves(WaveOf(c.simple, c.strong, c.miniBosses, c.bosses));
    std::string name = std::to_string(c.simple) + "/" + std::to_string(c.strong) + "/" +
                       std::to_string(c.miniBosses) + "/" + std::to_string(c.bosses);
    EXPECT_EQ(waves->Queue(), c.queue) << name;
    EXPECT_EQ(waves->TotalEnemies(), c.simple + c.strong + c.miniBosses + c.bosses) << name;
    EXPECT_EQ(waves->DeadEnemies(), 0) << name;
  }
}

TEST(WaveQueueTest, ANewWaveReplacesTheQueueAndAnnouncesItselfOnce) {
  WaveTestWorld world;
  WaveManager* waves = world.AddWaves(WaveOf(10, 5, 1, 1));
  // AddWaves has already set up the first wave before anyone listens, so these count the NextWave
  // call alone. The -1 cannot be mistaken for a real total; the right one is 10 + 5 + 1 + 1 = 17.
  int waveChanges = 0, enemyChanges = 0, totalSeen = -1;
  tl::Connection wave = waves->OnWaveChange.Subscribe([&] { ++waveChanges; });
  tl::Connection enemies = waves->OnEnemiesChange.Subscribe([&] {
    ++enemyChanges;
    totalSeen = waves->TotalEnemies();
  });
  waves->NextWave();
  EXPECT_EQ(waveChanges, 1);
  EXPECT_EQ(enemyChanges, 1);
  EXPECT_EQ(totalSeen, 17) << "the counts are set before listeners hear of them";
  EXPECT_EQ(waves->Queue().size(), 8u);
  EXPECT_FALSE(waves->Active()) << "only the level's start switches spawning on";
  EXPECT_EQ(waves->CurrentWaveId(), 0);
  EXPECT_FALSE(waves->TrainAttackWave());
}

}  // namespace
}  // namespace test
}  // namespace game
