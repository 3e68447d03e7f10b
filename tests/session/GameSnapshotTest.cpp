/*
 * Reads the JSON sections the running game contributes to a snapshot and compares pieces of their
 * text with the state the test has just set. Section collects the sections afresh on each call, so
 * a string taken earlier keeps the older state. Both tests end by destroying the game object and
 * checking that the section disappears with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "game/Currency.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "platform/data/Resources.h"
#include "platform/data/SnapshotSections.h"

namespace game {
namespace {

// An absent section comes back as a readable marker rather than an empty string, so a failed
// ExpectHas shows what was missing.
std::string Section(const std::string& name) {
  for (auto& section : tl::SnapshotSections::Collect())
    if (section.name == name) return section.json;
  return "<no " + name + " section>";
}
std::string GameSection() { return Section("game"); }

void ExpectHas(const std::string& json, const std::string& member) {
  EXPECT_NE(json.find(member), std::string::npos) << member << " in " << json;
}

TEST(GameSnapshotTest, TheGameSectionFollowsTheStateTheHeroThePanelsAndTheAnalytics) {
  test::GameScene s(test::GameScene::kFirstArena);
  std::string menu = GameSection();
  ExpectHas(menu, R"("state":"Menu")");
  ExpectHas(menu, R"("level":4)");
  ExpectHas(menu, R"("openPanels":["Merge Panel"])");  // from level 2 on the board is first
  ExpectHas(menu, R"("timeScale":1.0)");
  ExpectHas(menu, R"("health":100.0,"maxHealth":100.0,"alive":true})");
  ASSERT_TRUE(s.LeaveMergeBoard());
  ExpectHas(GameSection(), R"("openPanels":["Menu"])");

  Hero& hero = *Hero::Instance;
  hero.GetTransform().SetPosition({2, 0, 3});
  // 100 - 30 leaves the 70.0 expected in the paused snapshot.
  hero.ApplyDamage(30);
  Currency::AddMoney(7);
  s.PressJoystick();
  s.game().SetMoneyCollected(4);
  // 0.6 s is 36 frames of 1/60 s. The stick is pressed but not moved, so the hero stays at (2, 0,
  // 3).
  s.ctx.Simulate(0.6f);
  // Pausing adds the Pause Panel on top of the Game Panel and sets the time scale to 0.
  s.ctx.engine().SetAppPaused(true);
  std::string paused = GameSection();
  ExpectHas(paused, R"("state":"Game")");
  ExpectHas(paused, R"("moneyCollected":4)");
  ExpectHas(paused, R"("storedMoney":7)");
  ExpectHas(paused, R"("openPanels":["Game Panel","Pause Panel"])");
  ExpectHas(paused, R"("timeScale":0.0)");
  // Matched as one piece up to the closing brace, so member order and number format count too.
  ExpectHas(
      paused,
      R"("hero":{"position":{"x":2.0,"y":0.0,"z":3.0},"health":70.0,"maxHealth":100.0,"alive":true})");
  ExpectHas(paused, R"("lastAnalytics":[)");
  ExpectHas(paused, R"("event":"level_start","level_number":4)");

  tl::Destroy(&hero.GetObject());
  // A frame is stepped after Destroy before the section is read again.
  s.ctx.Step();
  ExpectHas(GameSection(), R"("hero":null)");
  tl::Destroy(&s.game().GetObject());
  s.ctx.Step();
  EXPECT_EQ(GameSection(), "<no game section>") << "the section goes with the game";
}

// What QA needs to tell a fight from a stalemate: each enemy's kind, place, health, state and
// target, and whether the hero can choose it at all.
TEST(GameSnapshotTest, TheEnemiesSectionListsEveryEnemyLivingOrDying) {
  test::GameScene s(test::GameScene::kFirstArena);
  // An empty list is not the same as an absent section: the game is there but has no enemies yet.
  EXPECT_EQ(Section("enemies"), "[]");
  Hero::Instance->GetTransform().SetPosition({0, 0, 0});
  Enemy* gunner = tl::Instantiate(tl::TemplateOf<Enemy>("Prefabs/Enemies/Gunner"),
                                  tl::Vec3{3, 0, 4}, tl::Quat::Identity());
  ASSERT_NE(gunner, nullptr);
  gunner->SetTarget(Hero::Instance.Get());
  s.ctx.Step();
  std::string alive = Section("enemies");
  ExpectHas(alive, R"([{"kind":"Gunner","position":{"x":)");
  ExpectHas(alive, R"("health":250.0,"maxHealth":250.0,"state":"idle","target":"Hero")");
  ExpectHas(alive, R"("targetable":true})");
  // 1000 is far more than the gunner's 250, and the section must show 0.0, not a negative number.
  // No frame is stepped before the next read, so the dying gunner is still listed, though no
  // longer targetable.
  gunner->ApplyDamage(1000);
  std::string dying = Section("enemies");
  ExpectHas(dying, R"("health":0.0,"maxHealth":250.0,"state":"dead")");
  ExpectHas(dying, R"("targetable":false})");
  tl::Destroy(&s.game().GetObject());
  s.ctx.Step();
  EXPECT_EQ(Section("enemies"), "<no enemies section>") << "the section goes with the game";
}

}  // namespace
}  // namespace game
