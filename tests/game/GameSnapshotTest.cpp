/*
 * Steps one game scene through menu, play, pause and the removal of hero and game, and reads the
 * snapshot text at these points. A helper collects the registered sections afresh at each call and
 * picks the one named "game", so a later read shows the current state. The checks look for
 * fragments of JSON, which fixes the order of members inside a fragment but leaves room for others
 * around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Currency.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "platform/data/SnapshotSections.h"

namespace game {
namespace {

std::string GameSection() {
  for (auto& section : tl::SnapshotSections::Collect())
    if (section.name == "game") return section.json;
  return "<no game section>";
}

void ExpectHas(const std::string& json, const std::string& member) {
  EXPECT_NE(json.find(member), std::string::npos) << member << " in " << json;
}

TEST(GameSnapshotTest, TheGameSectionFollowsTheStateTheHeroThePanelsAndTheAnalytics) {
  test::GameScene s(2);
  std::string menu = GameSection();
  ExpectHas(menu, R"("state":"Menu")");
  // The scene is built with 2 and the section reports 3, here and as level_number in the
  // analytics.
  ExpectHas(menu, R"("level":3)");
  ExpectHas(menu, R"("openPanels":["Merge Panel"])");  // from level 2 on the board is first
  ExpectHas(menu, R"("timeScale":1.0)");
  ExpectHas(menu, R"("health":100.0,"maxHealth":100.0,"alive":true})");
  ASSERT_TRUE(s.LeaveMergeBoard());
  ExpectHas(GameSection(), R"("openPanels":["Menu"])");

  Hero& hero = *Hero::Instance;
  hero.GetTransform().SetPosition({2, 0, 3});
  hero.ApplyDamage(30);
  Currency::AddMoney(7);
  s.PressJoystick();
  s.game().SetMoneyCollected(4);
  s.ctx.Simulate(0.6f);
  s.ctx.engine().SetAppPaused(true);
  std::string paused = GameSection();
  ExpectHas(paused, R"("state":"Game")");
  ExpectHas(paused, R"("moneyCollected":4)");
  ExpectHas(paused, R"("storedMoney":7)");
  ExpectHas(paused, R"("openPanels":["Game Panel","Pause Panel"])");
  ExpectHas(paused, R"("timeScale":0.0)");
  // 100 health less the 30 of damage leaves 70.
  ExpectHas(
      paused,
      R"("hero":{"position":{"x":2.0,"y":0.0,"z":3.0},"health":70.0,"maxHealth":100.0,"alive":true})");
  ExpectHas(paused, R"("lastAnalytics":[)");
  ExpectHas(paused, R"("event":"level_start","level_number":3)");

  tl::Destroy(&hero.GetObject());
  s.ctx.Step();
  ExpectHas(GameSection(), R"("hero":null)");
  tl::Destroy(&s.game().GetObject());
  s.ctx.Step();
  EXPECT_EQ(GameSection(), "<no game section>") << "the section goes with the game";
}

}  // namespace
}  // namespace game
