/*
 * Plays the second arena's real scene to check the attack on the train from its first spawn to its
 * end. TrainAttackLevel sorts each enemy by its target as it spawns, into hunters for the hero and
 * attackers for the rest, and logs the wave events together with the state a listener finds.
 * StartAttack has to come first, since it steps the game until the attackers are out. After that a
 * test kills them or moves the hero, and reads the banner, the counter and the health bar.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "platform/ui/Text.h"
#include "support/EventLog.h"
#include "train/Train.h"
#include "train/TrainHPBar.h"
#include "waves/WaveManager.h"

namespace game::test {
namespace {

const std::string kWaveHud = "UI/Safe Area/Game Panel/Wave HUD";
const std::string kBanner = kWaveHud + "/Train Attack";
const std::string kCounter = kBanner + "/Count";
// Arena 2 sends 8 enemies at the train once 12 of its wave are dead.
constexpr int kAttackers = 8;

// Arena 2 as the game plays it, with a hero who does not shoot: every enemy that comes for him
// is killed the moment it is out, so only the train's attackers stay on the field.
class TrainAttackLevel {
 public:
  explicit TrainAttackLevel(int turretLevel = 0)
      : s(GameScene::kFirstArena + 1, [turretLevel] {
          // Level 0 writes nothing, so the default run keeps the save as the scene sets it up.
          if (turretLevel) KeySave::SetInt("TurretWagonUpgradeLevel", turretLevel);
        }) {
    s.PressJoystick();
    waves = WaveManager::Instance();
    train = Train::Instance.Get();
    hero = Hero::Instance.Get();
    hero->GetObject().GetComponentInChildren<HeroShooter>()->SetEnabled(false);
    // Sorting happens once, at the spawn; an enemy that changes its target later stays in its
    // list. The cast turns the hero into the interface that Target() returns, so both sides
    // compare as the same pointer type.
    spawns = waves->OnEnemySpawn.Subscribe([this](Enemy* enemy) {
      (enemy->Target() == static_cast<IEnemyTargetable*>(hero) ? hunters : attackers)
          .emplace_back(enemy);
    });
    log.On(waves->OnTrainsWaveStart, [this] { return Entry("start"); });
    log.On(waves->OnTrainsWaveEnd, [this] { return Entry("end"); });
    log.On(waves->OnEnemiesChange, [this] {
      return "killed " + std::to_string(waves->TrainAttackKilled()) + "/" +
             std::to_string(waves->TrainAttackTotal());
    });
  }

  // Steps until `done` holds, at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    // Seconds become steps at 60 to the second: a limit of 30 gives at most 1800 steps.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      // Hunters die before the check and the step, so one that came out in the last step gets no
      // further frame. An empty reference or a dead enemy is passed over, as killed hunters are
      // not taken off the list.
      for (const tl::Ref<Enemy>& e : hunters)
        if (Enemy* enemy = e.Get(); enemy && !enemy->IsDead()) enemy->ApplyDamage(1e6f);
      if (done()) return true;
      s.ctx.Step();
    }
    // The loop asks before it steps, so the result of the last step still has to be asked for
    // here.
    return done();
  }
  // Two waits in turn: up to 60 seconds for the attack's flag, then up to 30 for all eight
  // attackers to be out. If the first fails, the second is not run.
  bool StartAttack() {
    return RunUntil([this] { return waves->TrainAttackWave(); }, 60) &&
           RunUntil([this] { return attackers.size() == kAttackers; }, 30);
  }
  void KillAttacker(size_t i) {
    attackers.at(i)->ApplyDamage(1e6f);
    s.ctx.Step();
  }
  // Goes by index because KillAttacker steps the scene: a spawn in that step could grow the list
  // and invalidate an iterator.
  void KillAllAttackers() {
    for (size_t i = 0; i < attackers.size(); ++i) KillAttacker(i);
  }
  // The hero leaves the train far behind, or comes back; the train looks every half second.
  void HeroAway(bool away) {
    // The hero's place is stored only on the way out, so HeroAway(true) must come before
    // HeroAway(false).
    if (away) home = hero->Position();
    tl::Vec3 to = away ? train->Position() + tl::Vec3{120, 0, 0} : home;
    // His present health is handed back unchanged; only the position is meant to differ.
    hero->SetDataFromSaveData(to, hero->CurrentHP());
    // 1.1 seconds hold at least two of the half-second looks, wherever in its interval the train
    // is.
    s.SimulateGameTime(1.1);
  }
  std::string Counter() { return s.Find(kCounter + "/Label")->GetComponent<tl::Text>()->text; }
  bool BarShown() { return TrainHPBar::Instance->Shown(); }
  // Adds the flag as it stands inside the event, so "start attack" shows it already up at the
  // start and "end calm" already down at the end.
  std::string Entry(const char* what) {
    return std::string(what) + (waves->TrainAttackWave() ? " attack" : " calm");
  }

  // Declared first and so destroyed last: the log and the connection go before the scene does.
  GameScene s;
  WaveManager* waves = nullptr;
  Train* train = nullptr;
  Hero* hero = nullptr;
  tl::Vec3 home;
  std::vector<tl::Ref<Enemy>> hunters, attackers;
  tl::Connection spawns;
  tl::test::EventLog log;
};

TEST(TrainAttackLevelTest, TheAttackersGoForTheTrainHurtItAndTheBannerCountsThemOut) {
  TrainAttackLevel level;
  ASSERT_TRUE(level.StartAttack());
  EXPECT_GE(level.waves->DeadEnemies(), 12);
  EXPECT_EQ(level.log.Count("start attack"), 1);
  EXPECT_TRUE(level.s.Active(kBanner));
  EXPECT_TRUE(level.s.Active(kCounter));
  EXPECT_EQ(level.Counter(), "0/8");
  EXPECT_TRUE(level.BarShown());
  for (const tl::Ref<Enemy>& attacker : level.attackers)
    EXPECT_EQ(attacker->Target(), static_cast<IEnemyTargetable*>(level.train));

  // The health at the start of the wait is the mark to fall below; hunters keep dying while
  // RunUntil waits.
  float full = level.train->CurHealth();
  ASSERT_TRUE(level.RunUntil([&] { return level.train->CurHealth() < full; }, 60))
      << "the attackers reach the train and hurt it";
  EXPECT_TRUE(level.train->Alive());

  // From here the steps come from KillAttacker and not from RunUntil, so no hunter is killed in
  // between to add a count line to the exact list below.
  level.log.clear();
  for (size_t i = 0; i < kAttackers; ++i) {
    level.KillAttacker(i);
    EXPECT_EQ(level.Counter(), std::to_string(i + 1) + "/8");
  }
  // The eighth count is heard before the end, and by then the flag is down.
  EXPECT_EQ(level.log.entries(),
            (tl::test::EventLog::Entries{"killed 1/8", "killed 2/8", "killed 3/8", "killed 4/8",
                                         "killed 5/8", "killed 6/8", "killed 7/8", "killed 8/8",
                                         "end calm"}));
  EXPECT_FALSE(level.s.Active(kBanner));
  EXPECT_FALSE(level.s.Active(kCounter));
  EXPECT_FALSE(level.BarShown());
  EXPECT_EQ(level.s.log.Count(tl::LogLevel::Error), 0);
}

// RunUntil damages only hunters, so any health an attacker loses has another source.
TEST(TrainAttackLevelTest, TheTurretWagonShootsTheAttackers) {
  TrainAttackLevel level(1);
  ASSERT_TRUE(level.StartAttack());
  // An empty reference counts as hurt too: an enemy already gone was not left at full health.
  auto hurt = [&] {
    for (const tl::Ref<Enemy>& e : level.attackers)
      if (!e || e->IsDead() || e->CurrentHealth() < e->MaxHealth()) return true;
    return false;
  };
  EXPECT_TRUE(level.RunUntil(hurt, 60)) << "the hero does not shoot; only the turret can";
}

// The health bar has two reasons to show, the attack and the hero's distance; it goes only
// when both have ended, in either order.
class TrainHealthBarReasonsTest : public ::testing::TestWithParam<bool> {};

TEST_P(TrainHealthBarReasonsTest, StaysUntilTheAttackAndTheDistanceHaveBothEnded) {
  bool attackEndsFirst = GetParam();
  TrainAttackLevel level;
  ASSERT_TRUE(level.StartAttack());
  level.HeroAway(true);
  // Without this the distance would not yet be a reason of its own, and the checks below would see
  // the attack's reason alone.
  ASSERT_EQ(level.train->Zone(), Train::HeroZone::Wear);
  EXPECT_TRUE(level.BarShown());
  if (attackEndsFirst) {
    level.KillAllAttackers();
    EXPECT_FALSE(level.waves->TrainAttackWave());
    EXPECT_TRUE(level.BarShown()) << "the hero is still far away";
    level.HeroAway(false);
  } else {
    level.HeroAway(false);
    EXPECT_TRUE(level.BarShown()) << "the attack still runs";
    level.KillAllAttackers();
  }
  EXPECT_FALSE(level.BarShown());
}

// Bool() runs the test with false and with true, one for each order; the lambda gives each run a
// readable name.
INSTANTIATE_TEST_SUITE_P(Orders, TrainHealthBarReasonsTest, ::testing::Bool(),
                         [](const auto& info) {
                           return info.param ? "AttackEndsFirst" : "DistanceEndsFirst";
                         });

}  // namespace
}  // namespace game::test
