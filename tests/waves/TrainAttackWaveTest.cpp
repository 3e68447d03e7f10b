/*
 * Checks the attack on the train with small hand-written waves: when it starts, whom its enemies
 * go for and what ends it. AttackWorld sets up ground, hero and train, adds the wave, subscribes
 * its log and only then starts the game. Enemies are kept in spawn order and killed by index. Most
 * tests compare the whole log with an exact list, so the order of the events is checked along with
 * their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/SnapshotSections.h"
#include "support/EventLog.h"
#include "train/Train.h"
#include "waves/WaveSnapshot.h"
#include "waves/WaveTestWorld.h"

namespace game::test {
namespace {

// The real train standing beside a hero on wide ground, the wave given as the templates write
// it; the log names every spawn by its target, the attack's events with the flag they find,
// and every count change.
class AttackWorld {
 public:
  explicit AttackWorld(const std::string& waveJson, bool withTrain = true) {
    world.AddWideGround();
    hero = world.SpawnHero();
    if (withTrain)
      train = tl::Instantiate(tl::TemplateRef("Prefabs/Train/Train"), {8, 0, 6}, {})
                  ->GetComponent<Train>();
    waves = world.AddWaves(waveJson);
    spawns = waves->OnEnemySpawn.Subscribe([this](Enemy* e) {
      enemies.emplace_back(e);
      log.Add(e->Target() == static_cast<IEnemyTargetable*>(hero) ? "spawn hero" : "spawn train");
    });
    log.On(waves->OnTrainsWaveStart, [this] { return Flagged("start"); });
    log.On(waves->OnTrainsWaveEnd, [this] { return Flagged("end"); });
    // Gives both counts in one line: "dead 2/5 attack 1/2" is the second death of a wave of five
    // and the first of two attackers.
    log.On(waves->OnEnemiesChange, [this] {
      return "dead " + std::to_string(waves->DeadEnemies()) + "/" +
             std::to_string(waves->TotalEnemies()) + " attack " +
             std::to_string(waves->TrainAttackKilled()) + "/" +
             std::to_string(waves->TrainAttackTotal());
    });
    // Comes last because it switches spawning on; with the listeners already in place, the first
    // spawn is logged as well.
    world.game->StartGame();
  }

  std::string Flagged(const char* what) {
    return std::string(what) + (waves->TrainAttackWave() ? " attack" : " calm");
  }
  void Kill(size_t i) {
    enemies.at(i)->ApplyDamage(1e6f);
    world.ctx.Step();
  }

  WaveTestWorld world;
  Hero* hero = nullptr;
  // Stays null when the world is built without a train.
  Train* train = nullptr;
  WaveManager* waves = nullptr;
  std::vector<tl::Ref<Enemy>> enemies;
  tl::Connection spawns;
  tl::test::EventLog log;
};

// The delay is fixed at 0.5 seconds, and the tests choose their times by it: 0.6 seconds from the
// start let out two enemies, at about 0 and 0.5. `attacks` may be empty.
std::string WaveJson(int simple, const std::string& attacks) {
  return "{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple"}, simple) +
         ", \"_spawnDelay\": 0.5, \"_trainAttacks\": [" + attacks + "]}";
}
// With `afterKills` at 0 the attack needs no death and opens the wave.
std::string Attack(int count, int afterKills) {
  return "{\"_enemies\": [{\"template\": \"Prefabs/Enemies/Simple\"}], \"_count\": " +
         std::to_string(count) + ", \"_afterKills\": " + std::to_string(afterKills) + "}";
}

TEST(TrainAttackWaveTest, ARecordWithoutAttacksLoadsAndPlaysAsBefore) {
  std::string json =
      "{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple"}, 3) + ", \"_spawnDelay\": 0.5}";
  AttackWorld w(json);
  // The same text is read a second time into a record of its own, to look at the attack list
  // itself.
  Wave wave;
  tl::LoadReport report;
  ASSERT_TRUE(tl::RecordJson::Read(json, wave, report));
  EXPECT_TRUE(wave.TrainAttacks().empty());
  // Three spawns come at about 0, 0.5 and 1 second, so 1.2 seconds let all of them out.
  w.world.ctx.Simulate(1.2f);
  ASSERT_EQ(w.enemies.size(), 3u);
  for (size_t i = 0; i < 3; ++i) w.Kill(i);
  EXPECT_EQ(w.log.entries(), (tl::test::EventLog::Entries{
                                 "spawn hero", "spawn hero", "spawn hero", "dead 1/3 attack 0/0",
                                 "dead 2/3 attack 0/0", "dead 3/3 attack 0/0"}));
  EXPECT_EQ(w.world.game->GameState(), Game::State::Win);
}

TEST(TrainAttackWaveTest, AnAttackComesAfterItsKillsGoesForTheTrainAndIsFramedByItsEvents) {
  // Three simple enemies and two attackers make the total of 5 in the log. The attack is due after
  // one death.
  AttackWorld w(WaveJson(3, Attack(2, 1)));
  w.world.ctx.Step();
  w.Kill(0);
  w.world.ctx.Simulate(1.1f);
  ASSERT_EQ(w.enemies.size(), 3u);
  EXPECT_TRUE(w.waves->TrainAttackWave());
  // Indexes 1 and 2 are the attackers: the attack came in ahead of the two simple enemies still
  // queued, which spawn only after it ends.
  w.Kill(1);
  w.Kill(2);
  EXPECT_FALSE(w.waves->TrainAttackWave());
  w.world.ctx.Simulate(1.1f);
  EXPECT_EQ(w.log.entries(), (tl::test::EventLog::Entries{
                                 "spawn hero", "dead 1/5 attack 0/0", "start attack", "spawn train",
                                 "spawn train", "dead 2/5 attack 1/2", "dead 3/5 attack 2/2",
                                 "end calm", "spawn hero", "spawn hero"}));
  EXPECT_EQ(w.log.Count("start attack"), 1);
}

TEST(TrainAttackWaveTest, AnAttackAskingForMoreKillsThanComeBeforeItComesWhenTheyAreAllDead) {
  // The attack asks for 50 deaths where only two enemies come before it, so the second death has
  // to release it.
  AttackWorld w(WaveJson(2, Attack(1, 50)));
  w.world.ctx.Simulate(0.7f);
  ASSERT_EQ(w.enemies.size(), 2u);
  // Four spawn delays pass with nothing coming out, yet the manager stays active because the
  // attack is still owed.
  w.world.ctx.Simulate(2);
  EXPECT_EQ(w.enemies.size(), 2u) << "the attack waits for the dead";
  EXPECT_TRUE(w.waves->Active());
  w.Kill(0);
  w.Kill(1);
  w.world.ctx.Simulate(0.6f);
  ASSERT_EQ(w.enemies.size(), 3u);
  EXPECT_TRUE(w.waves->TrainAttackWave());
  w.Kill(2);
  EXPECT_EQ(w.world.game->GameState(), Game::State::Win) << "the attackers belong to the wave";
}

TEST(TrainAttackWaveTest, ADestroyedTrainEndsTheAttackAndItsAttackersTurnOnTheHero) {
  AttackWorld w(WaveJson(0, Attack(2, 0)));
  w.world.ctx.Step();
  ASSERT_EQ(w.enemies.size(), 1u);
  // No step follows before the checks, so the attack's end and the new target must both come about
  // within this call. The second attacker is still queued and later spawns with the hero as its
  // target.
  w.train->ApplyDamage(1e6f);
  EXPECT_FALSE(w.waves->TrainAttackWave());
  EXPECT_EQ(w.enemies[0]->Target(), static_cast<IEnemyTargetable*>(w.hero));
  w.world.ctx.Simulate(0.6f);
  EXPECT_EQ(w.log.entries(),
            (tl::test::EventLog::Entries{"start attack", "spawn train", "end calm", "spawn hero"}));
}

// Neither start nor end may appear in the log: the attackers come out like ordinary enemies.
TEST(TrainAttackWaveTest, WithoutATrainTheAttackersComeForTheHeroAndNoAttackIsRaised) {
  AttackWorld w(WaveJson(0, Attack(2, 0)), false);
  w.world.ctx.Simulate(0.6f);
  EXPECT_EQ(w.log.entries(), (tl::test::EventLog::Entries{"spawn hero", "spawn hero"}));
}

TEST(TrainAttackWaveTest, TheNextWaveEndsARunningAttackAndTheSnapshotReportsIt) {
  AttackWorld w(WaveJson(0, Attack(3, 0)));
  // Two of the three attackers are out by now; the snapshot's total of 3 still counts the one that
  // is queued.
  w.world.ctx.Simulate(0.6f);
  w.Kill(0);
  std::string json;
  for (const auto& section : tl::SnapshotSections::Collect())
    if (section.name == "waves") json = section.json;
  WaveSnapshot read;
  tl::LoadReport report;
  ASSERT_TRUE(tl::RecordJson::Read(json, read, report)) << json;
  EXPECT_TRUE(read.trainAttack);
  EXPECT_EQ(read.trainAttackKilled, 1);
  EXPECT_EQ(read.trainAttackTotal, 3);

  // The end must be heard before the new counts. By the count line the attack's numbers are back
  // at 0/0 and the total is again the wave's 3.
  w.log.clear();
  w.waves->NextWave();
  EXPECT_FALSE(w.waves->TrainAttackWave());
  EXPECT_EQ(w.log.entries(), (tl::test::EventLog::Entries{"end calm", "dead 0/3 attack 0/0"}));
}

// Attackers are not saved by kind, so a save with every grouped enemy dead is a wave still
// owing its attack, not a won one; continuing it brings the attack back.
TEST(TrainAttackWaveTest, ASaveWithEveryGroupDeadStillOwesTheTrainAttackers) {
  AttackWorld w(WaveJson(2, Attack(2, 1)));
  // The first place counts the simple enemies, the wave's only group, and both of them are
  // entered.
  std::vector<int> twoSimple{2, 0, 0, 0};
  EXPECT_EQ(w.waves->ImpossibleProgress(twoSimple, twoSimple), "");
  // The two deaths restored here already pass the attack's mark of one, so it starts without a
  // kill in the test; 0.6 seconds are enough for both attackers.
  w.waves->SetDataFromSaveData(0, twoSimple, twoSimple);
  w.world.ctx.Simulate(0.6f);
  EXPECT_TRUE(w.waves->TrainAttackWave());
  EXPECT_EQ(w.log.Count("spawn train"), 2);
}

}  // namespace
}  // namespace game::test
