/*
 * Follows the static list of living enemies through spawning, killing and destroying, with the
 * fixture recording each count that OnEnemiesChange announces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/FakeEnemy.h"
#include "support/EngineTestContext.h"

namespace game::test {
namespace {

class EnemyManagerTest : public ::testing::Test {
 protected:
  tl::test::EngineTestContext ctx;
  std::vector<int> counts;
  // Declared after counts, so the vector exists before the handler can run and outlives the
  // connection.
  tl::Connection change =
      EnemyManager::OnEnemiesChange.Subscribe([this](int count) { counts.push_back(count); });
};

TEST_F(EnemyManagerTest, KeepsTheLivingInOrderAndAnnouncesEveryChange) {
  FakeEnemy* a = FakeEnemy::Spawn({}, "A");
  FakeEnemy* b = FakeEnemy::Spawn({}, "B");
  FakeEnemy* c = FakeEnemy::Spawn({}, "C");
  EXPECT_EQ(EnemyManager::AliveEnemies(), (std::vector<EnemyBase*>{a, b, c}));
  b->Kill();
  EXPECT_EQ(EnemyManager::AliveEnemies(), (std::vector<EnemyBase*>{a, c}));
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2}));
}

TEST_F(EnemyManagerTest, RemovingAnUnknownEnemyStillAnnouncesTheCount) {
  FakeEnemy* a = FakeEnemy::Spawn({});
  a->Kill();
  // The kill has already taken it off the list, so this removal changes nothing, yet the count 0
  // is announced again.
  EnemyManager::RemoveEnemy(a);
  EXPECT_EQ(counts, (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(EnemyManager::AliveEnemies().empty());
}

TEST_F(EnemyManagerTest, ADestroyedEnemyLeavesAtTheEndOfTheFrame) {
  FakeEnemy* a = FakeEnemy::Spawn({});
  // Destruction takes effect only when the frame ends, so the list and the count change after the
  // step.
  tl::Destroy(&a->GetObject());
  EXPECT_EQ(EnemyManager::AliveEnemies().size(), 1u) << "still there in this frame";
  ctx.Step();
  EXPECT_TRUE(EnemyManager::AliveEnemies().empty());
  EXPECT_EQ(counts, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace game::test
