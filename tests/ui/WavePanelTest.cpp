/*
 * Runs a wave with the HUD beside it and checks that the fill follows the killed share and the
 * boss banner follows the boss. The fixture builds ground, hero, wave and HUD, then records
 * spawned enemies through a subscription. The tests step time, kill recorded enemies and read the
 * HUD's own objects back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "waves/WaveTestWorld.h"

namespace game::test {
namespace {

// The game screen's wave display from its template over the example wave: 10 simple, 5 strong,
// a mini boss and a boss, 17 in all, spawned quickly.
class WaveHud {
 public:
  WaveHud() {
    world.AddWideGround();
    world.SpawnHero();
    std::string wave = "{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple"}, 10) +
                       ", \"_strongEnemies\": " + WaveTestWorld::Group({"Simple"}, 5) +
                       ", \"_miniBosses\": " + WaveTestWorld::Group({"Simple"}, 1) +
                       ", \"_bosses\": " + WaveTestWorld::Group({"Simple"}, 1) +
                       ", \"_spawnDelay\": 0.05}";
    waves = world.AddWaves(wave);
    hud = tl::Instantiate(tl::TemplateRef("Prefabs/UI/Wave HUD"));
    // Subscribed before the first step and before StartGame so that no spawn goes unrecorded: Kill
    // reaches only the enemies in this list.
    spawns = waves->OnEnemySpawn.Subscribe([this](Enemy* e) { enemies.emplace_back(e); });
    world.ctx.Step();
    world.game->StartGame();
  }
  float FillWidth() const {
    return hud->FindChild("Level Progress/Fill Area/Line")
        ->GetComponent<tl::RectTransform>()
        ->AnchorMax()
        .x;
  }
  bool BossBanner() const { return hud->FindChild("Boss Attack")->ActiveSelf(); }
  // Kills up to n living enemies in spawn order, passing over empty refs and the dead. With fewer
  // than n alive it kills those and reports nothing. The step at the end gives the HUD a frame
  // before it is read.
  void Kill(size_t n) {
    for (size_t i = 0; i < enemies.size() && n > 0; ++i)
      if (Enemy* e = enemies[i].Get(); e && !e->IsDead()) {
        e->ApplyDamage(1e6f);
        --n;
      }
    world.ctx.Step();
  }

  WaveTestWorld world;
  WaveManager* waves = nullptr;
  tl::SceneObject* hud = nullptr;
  std::vector<tl::Ref<Enemy>> enemies;
  tl::Connection spawns;
};

TEST(WavePanelTest, TheProgressFillsWithTheKilledShareAndEmptiesWithTheNextWave) {
  WaveHud w;
  EXPECT_FLOAT_EQ(w.FillWidth(), 0);
  // At 0.05 s a spawn, half a second lets out about ten enemies: enough for five kills, while the
  // share is still taken of all 17.
  w.world.ctx.Simulate(0.5f);
  w.Kill(5);
  EXPECT_FLOAT_EQ(w.FillWidth(), 5.0f / 17.0f);
  w.world.ctx.Simulate(1.5f);
  ASSERT_EQ(w.enemies.size(), 17u);
  w.Kill(12);
  EXPECT_FLOAT_EQ(w.FillWidth(), 1);
  w.waves->NextWave();
  EXPECT_FLOAT_EQ(w.FillWidth(), 0);
}

TEST(WavePanelTest, TheBossBannerShowsFromTheFirstBossUntilTheNextWave) {
  WaveHud w;
  EXPECT_FALSE(w.BossBanner());
  while (!w.waves->BossAttack() && w.enemies.size() < 17) w.world.ctx.Step();
  // The loop ends on the first frame with BossAttack set, so 17 here means that none of the
  // sixteen before the boss set it off.
  EXPECT_EQ(w.enemies.size(), 17u) << "the boss comes last";
  EXPECT_TRUE(w.BossBanner());
  w.Kill(17);
  EXPECT_TRUE(w.BossBanner()) << "it stays until the next wave is built";
  w.waves->NextWave();
  EXPECT_FALSE(w.BossBanner());
}

}  // namespace
}  // namespace game::test
