/*
 * Covers buying upgrades for the hero and the train: price, stored levels, the order in which
 * perks and groups take their turn, and the result panel's text. Some tests buy through the menu
 * buttons of a whole game scene, where money, managers and panel work together. Others build a
 * lone manager, panel or item in a bare context and fill its designer fields by name, to control
 * exactly what is in the cycle. Levels are read back from the saved keys as well as from the
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Currency.h"
#include "game/GameScene.h"
#include "game/KeySave.h"
#include "perks/Perk.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameTestContext.h"
#include "upgrades/HeroUpgradeManager.h"
#include "upgrades/MainUpgradePanel.h"
#include "upgrades/TrainUpgradeManager.h"
#include "upgrades/TrainUpgradeableItem.h"

namespace game {
namespace {

using test::GameScene;
constexpr const char* kHeroButton = "UI/Safe Area/Menu/Hero Upgrade Button";
constexpr const char* kTrainButton = "UI/Safe Area/Menu/Train Upgrade Button";

// Sets a component's field through the type registry. T is spelled out by the caller because the
// cast checks nothing: it must be the field's declared type, and the name must exist, as the
// lookup is dereferenced at once.
template <class T, class C, class V>
void SetUpgradeField(C& component, const char* name, V value) {
  *static_cast<T*>(tl::Types::Of<C>()->FindField(name)->In(&component)) = std::move(value);
}

TEST(UpgradesTest, TitlesShowWholeNumbersOfTwoDigitsOrAnUnlock) {
  struct Case {
    float oldValue, newValue;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{5, 7.6f, "Damage: 05 -> 08"},
                                         {20, 30, "Damage: 20 -> 30"},
                                         {99.5f, 120, "Damage: 100 -> 120"},
                                         {2.4f, 1.6f, "Damage: 02 -> 02"},
                                         {0, 10, "UNLOCKED!\nDamage"},
                                         {10, 0, "UNLOCKED!\nDamage"}})
    EXPECT_EQ(MainUpgradePanel::FormatTitle("Damage", c.oldValue, c.newValue), c.shown)
        << c.oldValue << " -> " << c.newValue;
}

// The menu after one won level: the buttons show, and buy through the real managers and panel.
TEST(UpgradesTest, AHeroUpgradeCostsOneHundredRaisesTheFirstPerkAndShowsTheResult) {
  GameScene s(1);
  s.LeaveMergeBoard();
  // Exactly the first price, so one purchase leaves nothing for a second.
  Currency::AddMoney(100);
  s.ctx.Step();
  EXPECT_EQ(s.TextAt(std::string(kHeroButton) + "/Level"), "LEVEL 1");
  EXPECT_EQ(s.TextAt(std::string(kHeroButton) + "/Price/Amount"), "100");
  HeroUpgradeManager& hero = *HeroUpgradeManager::Instance;
  // Read before the click, because the purchase moves NextPerk on to another perk.
  const std::string firstPerkKey = hero.NextPerk()->_upgradeSaveKey();

  ASSERT_TRUE(s.Click(kHeroButton));
  EXPECT_FALSE(s.Click(kHeroButton)) << "a second tap finds the money gone";
  EXPECT_EQ(Currency::Money(), 0);
  // The save counts purchases from 0 while the button counts levels from 1, so a stored 1 goes
  // with "LEVEL 2".
  EXPECT_EQ(KeySave::GetInt("HeroUpgradeLevel"), 1);
  EXPECT_EQ(KeySave::GetInt(firstPerkKey), 1);
  EXPECT_EQ(s.TextAt(std::string(kHeroButton) + "/Level"), "LEVEL 2");
  EXPECT_EQ(s.TextAt(std::string(kHeroButton) + "/Price/Amount"), "120");
  EXPECT_FALSE(s.Find(kTrainButton)->GetComponent<tl::Button>()->IsInteractable())
      << "the other button follows the money";

  MainUpgradePanel& panel = *MainUpgradePanel::Instance;
  ASSERT_TRUE(panel.IsOpen());
  ASSERT_NE(panel.CurrentObject(), nullptr);
  for (tl::SceneObject* o : {panel.CurrentObject()})
    EXPECT_EQ(o->Layer(), MainUpgradePanel::kModelLayer);
  EXPECT_NE(panel.Title().find(" -> "), std::string::npos) << panel.Title();

  const std::string close = "UI/Safe Area/Upgrade Result/Card/Close Button";
  // Half a second after the show the close is still ignored; the 0.6 s further down brings it to
  // 1.1 s, past the one second limit.
  s.ctx.Simulate(0.5f);
  s.Click(close);
  EXPECT_TRUE(panel.IsOpen()) << "a close within a second of the show is ignored";
  s.ctx.Simulate(0.6f);
  s.Click(close);
  EXPECT_FALSE(panel.IsOpen());
}

TEST(UpgradesTest, PricesGrowByTwentyAndMoneyNeverGoesNegative) {
  GameScene s(1);
  s.LeaveMergeBoard();
  // Enough for three purchases, 360 in all, with 50 left over, which is short of the next price of
  // 160.
  Currency::AddMoney(100 + 120 + 140 + 50);
  s.ctx.Step();
  std::vector<int> paid;
  for (int i = 0; i < 4; ++i) {
    int before = Currency::Money();
    s.Click(kTrainButton);
    // The payment is measured as the change in money, so a refused click is recorded as 0 and not
    // skipped.
    paid.push_back(before - Currency::Money());
    ASSERT_GE(Currency::Money(), 0);
  }
  EXPECT_EQ(paid, (std::vector<int>{100, 120, 140, 0}));
  EXPECT_EQ(KeySave::GetInt("TrainManagerUpgradeLevel"), 3);
}

// Three two-parameter perks in the cycle: the fourth purchase comes back to the first perk.
TEST(UpgradesTest, TheFourthHeroUpgradeRaisesTheFirstPerkAgainAndReportsItsSecondParameter) {
  tl::test::GameTestContext ctx;
  tl::SceneObject* panelObject = tl::SceneObject::Create("Result");
  auto* panel = panelObject->AddComponent<MainUpgradePanel>();
  auto* title = tl::SceneObject::Create("Title", panelObject)->AddComponent<tl::Text>();
  SetUpgradeField<tl::Ref<tl::Text>>(*panel, "_title", tl::Ref<tl::Text>(title));
  // The manager reports to the panel through this static pointer. The test points it at its own
  // panel and clears it at the end, since that panel goes away with the context.
  MainUpgradePanel::Instance = panel;
  auto* hero = tl::SceneObject::Create("Hero Upgrades")->AddComponent<HeroUpgradeManager>();
  std::vector<tl::TemplateOf<Perk>> perks = {
      tl::TemplateOf<Perk>("Prefabs/Hero/Perks/CrossShot"),
      tl::TemplateOf<Perk>("Prefabs/Hero/Perks/GrenadeThrow"),
      tl::TemplateOf<Perk>("Prefabs/Hero/Perks/SpinningMace")};
  SetUpgradeField<std::vector<tl::TemplateOf<Perk>>>(*hero, "_upgradePerks", perks);

  std::vector<std::string> titles;
  // Purchases one to three go to CrossShot, GrenadeThrow and SpinningMace; the fourth is
  // CrossShot's second. Each title is copied at once because the next purchase replaces it.
  for (int i = 0; i < 4; ++i) {
    hero->Upgrade();
    titles.push_back(panel->Title());
  }
  Perk& cross = *perks[0].Get();
  EXPECT_EQ(KeySave::GetInt(cross._upgradeSaveKey()), 2);
  EXPECT_EQ(KeySave::GetInt(perks[1].Get()->_upgradeSaveKey()), 1);
  // A perk's parameters take turns as well: its first upgrade reports parameter 1 and its second
  // parameter 2.
  const std::string& first = cross.GetUpgradeableParam(1)->UpgradeTitle();
  const std::string& second = cross.GetUpgradeableParam(2)->UpgradeTitle();
  // The prefix checks below could not tell the two parameters apart if their titles were equal.
  ASSERT_NE(first, second);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the title begins with the parameter's name.
  EXPECT_EQ(titles[0].rfind(first + ":", 0), 0u) << titles[0];
  EXPECT_EQ(titles[3].rfind(second + ":", 0), 0u) << titles[3];
  // The level starts at 1, so four purchases give 5.
  EXPECT_EQ(hero->CurrentLevel(), 5);
  MainUpgradePanel::Instance = nullptr;
}

TEST(UpgradesTest, ATrainItemThatUnlocksShowsItsUnlockThenCountsFromItsBaseValue) {
  tl::test::GameTestContext ctx;
  auto* item = tl::SceneObject::Create("Wagon")->AddComponent<TrainUpgradeableItem>();
  SetUpgradeField<std::string>(*item, "_upgradeSaveKey", std::string("WagonLevel"));
  SetUpgradeField<std::string>(*item, "_title", std::string("Damage"));
  SetUpgradeField<std::string>(*item, "_unlockTitle", std::string("WAGON"));
  SetUpgradeField<std::string>(*item, "_icon", std::string("Perks/Grenade"));
  SetUpgradeField<float>(*item, "_baseValue", 10.0f);
  SetUpgradeField<float>(*item, "_addValue", 4.0f);
  // With this set, the first upgrade only unlocks the item: it reports the unlock title and no
  // icon, and the values start to count with the second.
  SetUpgradeField<bool>(*item, "_firstLevelForUnlock", true);

  TrainUpgradeableItem::Result unlock = item->GlobalUpgrade();
  EXPECT_EQ(unlock.icon, "");
  EXPECT_EQ(unlock.name, "WAGON");
  EXPECT_EQ(MainUpgradePanel::FormatTitle(unlock.name, unlock.oldValue, unlock.newValue),
            "UNLOCKED!\nWAGON");
  TrainUpgradeableItem::Result second = item->GlobalUpgrade();
  EXPECT_EQ(second.icon, "Perks/Grenade");
  // The second upgrade goes from the base value of 10 to 10 + 4 = 14.
  EXPECT_EQ(second.oldValue, 10);
  EXPECT_EQ(second.newValue, 14);
  EXPECT_EQ(item->Level(), 2);
  // The stored level includes the unlock, so this is 4 x 2 = 8.
  EXPECT_EQ(item->AddValue(), 8) << "the train applies add value times the stored level";
  EXPECT_EQ(tl::Prefs::GetInt("WagonLevel"), 2);
}

TEST(UpgradesTest, EveryTrainUpgradeIsAnnouncedAndCyclesThroughTheGroups) {
  GameScene s(1);
  s.LeaveMergeBoard();
  int announced = 0;
  // The event is static while the callback writes to a local. The connection is declared after the
  // counter and so is destroyed before it.
  tl::Connection c = TrainUpgradeManager::OnUpgrade.Subscribe([&] { ++announced; });
  TrainUpgradeManager& train = *TrainUpgradeManager::Instance;
  std::vector<const TrainUpgradeableItem*> items;
  for (int i = 0; i < 4; ++i) {
    // The group is noted before Upgrade, which moves the cycle on to the next one.
    items.push_back(train.NextGroup()->Item.Get());
    train.Upgrade();
  }
  EXPECT_EQ(announced, 4);
  EXPECT_EQ(items[3], items[0]);
  EXPECT_NE(items[1], items[0]);
  // Level 2 after four purchases means that only the first and the fourth went to this item.
  EXPECT_EQ(items[0]->Level(), 2);
  EXPECT_EQ(KeySave::GetInt("TrainManagerUpgradeLevel"), 4);
}

}  // namespace
}  // namespace game
