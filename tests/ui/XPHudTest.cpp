/*
 * Plays the game scene through its experience and level-ups and checks what the player sees: the
 * XP bar, the level label and the upgrade cards. Tests press the joystick to start the level, let
 * a second pass, then add experience in amounts that stop short of a level or complete it. A
 * completed level opens the card panel and stops time until a card is clicked. The fixture's scene
 * starts past the first game level; tests that need another level or screen shape build their own
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fmt/core.h"
#include "game/GameScene.h"
#include "perks/HeroExperience.h"
#include "perks/Perk.h"
#include "platform/core/Time.h"
#include "platform/data/SnapshotSections.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PerkPanel.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"

namespace game::test {
namespace {

constexpr const char* kHud = "UI/Safe Area/Game Panel";

class XPHudTest : public ::testing::Test {
 protected:
  HeroExperience& Xp() { return *HeroExperience::Instance(); }
  // The bar is filled by moving the line's right anchor, so AnchorMax().x is the filled share and
  // the left anchor stays at 0.
  tl::RectTransform* Line() {
    return s.Find(std::string(kHud) + "/XP Bar/Fill Area/Line")->GetComponent<tl::RectTransform>();
  }
  std::string Label() {
    return s.Find(std::string(kHud) + "/XP Level/Label")->GetComponent<tl::Text>()->text;
  }
  std::vector<std::string> OpenPanels() {
    return s.Find("UI")->GetComponent<UIController>()->OpenPanels();
  }
  bool CardsListed() {
    std::vector<std::string> open = OpenPanels();
    return std::find(open.begin(), open.end(), "Upgrade Panel") != open.end();
  }
  // Collects the snapshot anew on each call, so a read after a click shows the state after it.
  std::string ExperienceSection() {
    for (const auto& section : tl::SnapshotSections::Collect())
      if (section.name == "experience") return section.json;
    return "";
  }

  GameScene s{GameScene::kFirstArena};  // past the first level, level-ups draw offers
};

TEST_F(XPHudTest, TheBarFillsTowardsTheNextLevelAndTheLabelCountsLevels) {
  s.PressJoystick();
  s.ctx.Simulate(1);
  ASSERT_NE(HeroExperience::Instance(), nullptr);
  EXPECT_EQ(Line()->AnchorMax(), (tl::Vec2{0, 1}));
  EXPECT_EQ(Label(), "0");
  // The first level takes 100, so 25 fills a quarter.
  Xp().AddXP(25);
  EXPECT_EQ(Line()->AnchorMax(), (tl::Vec2{0.25f, 1}));
  EXPECT_EQ(Line()->AnchorMin(), (tl::Vec2{0, 0}));
  // 25 + 75 completes the first level and the remaining 60 carries over. The next level takes 120,
  // which gives 60 / 120 = 0.5.
  Xp().AddXP(75 + 60);
  EXPECT_EQ(Line()->AnchorMax(), (tl::Vec2{0.5f, 1})) << "60 of 120 towards the second level";
  EXPECT_EQ(Label(), "1");
}

TEST_F(XPHudTest, AContinuedLevelShowsItsProgressOnceTheHudOpens) {
  // Restored before the level starts, so the HUD has to pick up progress it never saw being
  // earned. One perk at level 1 reads as hero level 1, and 72 of the 120 for the next level gives
  // 0.6.
  Xp().SetPerksFromSaveData(72, {{"SpeedPerk", 1}});
  s.PressJoystick();
  s.ctx.Simulate(1);
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(Line()->AnchorMax(), (tl::Vec2{0.6f, 1}));
}

// A bot reads the cards from the snapshot and clicks one by its path, as a player taps it.
TEST_F(XPHudTest, TheSnapshotListsTheOpenCardsWhoseButtonsTakeTheClick) {
  s.PressJoystick();
  s.ctx.Simulate(1);
  Xp().AddXP(100);
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  EXPECT_TRUE(CardsListed());
  std::string json = ExperienceSection();
  EXPECT_NE(json.find("\"level\":1"), std::string::npos) << json;
  // The same path is looked for in the snapshot and then clicked, which ties what the snapshot
  // lists to a button that works.
  std::string button = "UI/Safe Area/Upgrade Panel/Window/Cards/Card 1";
  ASSERT_NE(json.find("\"button\":\"" + button + "\""), std::string::npos) << json;
  // Time scale is 0 while the cards are open, but frames still run: one passes here before the
  // click.
  s.ctx.Step();
  ASSERT_TRUE(s.Click(button));
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  EXPECT_EQ(ExperienceSection().find("\"button\""), std::string::npos) << "no cards now";
  EXPECT_FALSE(CardsListed());
  EXPECT_EQ(Xp().SelectedPerksToSave().size(), 1u);
}

TEST_F(XPHudTest, CrystalsSweptInAfterAWinCountWithoutHoldingUpTheWin) {
  s.PressJoystick();
  s.ctx.Simulate(1);
  // The win has to come before the experience. The same 100 points open the cards and stop time in
  // a running level; after the win they only raise the label.
  s.game().CompleteLevel();
  Xp().AddXP(100);
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  EXPECT_FALSE(s.Active("UI/Safe Area/Upgrade Panel"));
}

// Perk names in the order of the cards. Each shown card must hold a perk, since it is dereferenced
// without a check.
std::vector<std::string> ShownPerkNames() {
  std::vector<std::string> names;
  for (PerkPanel* card : UpgradePanel::Instance()->ShownCards())
    names.push_back(HeroExperience::PerkName(*card->ShownPerk()));
  return names;
}

TEST(FirstLevelUpTest, TheGamesFirstLevelUpOffersTheGunsUpgradeAloneAndTheNextOneDraws) {
  GameScene s;  // game level 1
  s.PressJoystick();
  s.ctx.Simulate(1);
  HeroExperience& xp = *HeroExperience::Instance();
  xp.AddXP(100);
  EXPECT_EQ(ShownPerkNames(), (std::vector<std::string>{"SplashBullets"}));
  std::string card = "UI/Safe Area/Upgrade Panel/Window/Cards/Card 1";
  // Kept across both offers: the same card object is moved to the middle when alone and has to
  // return to its place when four are shown.
  auto* place = s.Find(card)->GetComponent<tl::RectTransform>();
  EXPECT_EQ(place->AnchoredPosition(), (tl::Vec2{0, -94})) << "alone, in the middle of the set";
  ASSERT_TRUE(s.Click(card));
  // The second level takes 120, so this is exactly one more level-up.
  xp.AddXP(120);
  EXPECT_EQ(UpgradePanel::Instance()->ShownCards().size(), 4u);
  EXPECT_EQ(place->AnchoredPosition(), (tl::Vec2{0, 350})) << "back in its own place";
}

TEST(FirstLevelUpTest, FromTheSecondGameLevelOnTheFirstLevelUpDrawsAFullOffer) {
  for (int levelsWon : {1, 4}) {
    SCOPED_TRACE(levelsWon);
    GameScene s(levelsWon);
    s.PressJoystick();
    s.ctx.Simulate(1);
    HeroExperience::Instance()->AddXP(100);
    EXPECT_EQ(UpgradePanel::Instance()->ShownCards().size(), 4u);
  }
}

// The canvas always holds the whole reference, so the cards keep their size on any shape; only
// a safe area cut into the reference's height (a notch, a status bar) makes them shrink to fit
// under the HUD bars.
TEST(UpgradePanelFitTest, TheCardsFitBelowTheHudOnEveryPortraitScreen) {
  struct Screen {
    int width, height;
    int topInset;  // pixels taken from the top by the safe area
    bool shrinks;
  };
  // The inset alone does not decide: 160 pixels off 1920 leave 1760 and the cards shrink, while
  // 160 off 2400 leave 2240 and they keep their size.
  for (Screen screen : {Screen{1080, 1920, 0, false}, Screen{720, 960, 0, false},
                        Screen{540, 1170, 0, false}, Screen{1200, 1600, 0, false},
                        Screen{1080, 1920, 160, true}, Screen{1080, 2400, 160, false}}) {
    SCOPED_TRACE(fmt::format("{}x{} inset {}", screen.width, screen.height, screen.topInset));
    // Screen and safe area are set before the scene is built, so it is laid out for them from the
    // start.
    tl::Screen::SetSize(screen.width, screen.height);
    // The area starts at y 0, the bottom, and is shortened by the inset, so the missing strip lies
    // at the top.
    tl::Screen::SetSafeArea({0, 0, static_cast<float>(screen.width),
                             static_cast<float>(screen.height - screen.topInset)});
    GameScene s(1);
    s.PressJoystick();
    s.ctx.Simulate(1);
    HeroExperience::Instance()->AddXP(100);
    s.ctx.Step();
    auto* panel = s.Find("UI/Safe Area/Upgrade Panel")->GetComponent<tl::RectTransform>();
    auto* window = s.Find("UI/Safe Area/Upgrade Panel/Window")->GetComponent<tl::RectTransform>();
    tl::Rect room = panel->ScreenRect();
    tl::Rect placed = window->ScreenRect();
    // Converts canvas units to pixels. A panel 1920 units high drawn over 960 pixels gives 0.5, so
    // the 360 units kept free for the HUD are 180 pixels.
    float pixelsPerUnit = room.height / panel->Size().y;
    // The window's top edge must stay 360 units below the panel's top and its bottom edge inside
    // the panel, each with half a pixel allowed for rounding.
    EXPECT_LE(placed.y + placed.height, room.y + room.height - 360 * pixelsPerUnit + 0.5f);
    EXPECT_GE(placed.y, room.y - 0.5f);
    // Compared both ways, so cards that shrink without need fail just as cards that stay too large
    // do.
    EXPECT_EQ(window->GetTransform().LocalScale().x < 1, screen.shrinks);
  }
  // The size and safe area are static and would carry over into later tests. The checks in the
  // loop are EXPECTs, which do not return early, so a failed one still leads here.
  tl::Screen::ResetToDefaults();
}

}  // namespace
}  // namespace game::test
