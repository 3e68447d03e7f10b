/*
 * Exercises the level-up panel from gained experience to the finished pick, then the text and
 * icons on a single card. PanelWorld joins a test hero to a panel with four cards; a test raises
 * the level through the hero's experience and taps a card through its button. The panel holds the
 * global time scale at 0 while a choice is open, so the tests read that scale together with
 * IsOpen. What was picked is read back from the experience object, not from the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perks/ExperienceTestHero.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PerkPanel.h"
#include "ui/UpgradePanel.h"

namespace game::test {
namespace {

std::vector<PerkSetup> Inactive(int count) { return std::vector<PerkSetup>(count); }

// The test perks' hero with the level-up panel of four real cards. With no SplashBullets among
// the perks even the first level-up draws an offer.
class PanelWorld {
 public:
  explicit PanelWorld(const std::vector<PerkSetup>& extras) : h(extras, true) {
    tl::SceneObject* root = tl::SceneObject::Create("Upgrade Panel");
    // The root stays inactive while the panel is added and its cards are made, so _perks is filled
    // before the first opening.
    root->SetActive(false);
    panel = root->AddComponent<UpgradePanel>();
    std::vector<tl::Ref<PerkPanel>> cards;
    for (int i = 0; i < 4; ++i) {
      tl::SceneObject* card = tl::Instantiate(tl::TemplateRef("Prefabs/UI/Perk Card"), root);
      card->SetName("Card " + std::to_string(i + 1));
      cards.emplace_back(card->GetComponent<PerkPanel>());
    }
    // _perks is reached by name through the type information. The cast is unchecked, so the vector
    // type written here must match the field's declaration, and renaming the field means changing
    // this string.
    const tl::TypeInfo* type = tl::Types::Of<UpgradePanel>();
    *static_cast<std::vector<tl::Ref<PerkPanel>>*>(type->FindField("_perks")->In(panel)) = cards;
  }

  // Adds just the experience still missing, so each call gains one level with no surplus: at 4 of
  // 10 it would add 6.
  void LevelUp() { h.xp->AddXP(h.xp->MaxXP() - h.xp->XP()); }
  std::vector<Perk*> ShownPerks() const {
    std::vector<Perk*> perks;
    for (PerkPanel* card : panel->ShownCards()) perks.push_back(card->ShownPerk());
    return perks;
  }
  // The shown cards are fetched anew on each call, because a pick can change the offer. An index
  // past the end gives false without touching a card.
  bool Click(size_t card) {
    std::vector<PerkPanel*> shown = panel->ShownCards();
    return card < shown.size() && shown[card]->GetObject().GetComponent<tl::Button>()->Click();
  }

  // Built in the initialiser list, so the hero's world exists before the constructor body creates
  // scene objects.
  ExperienceTestHero h;
  UpgradePanel* panel = nullptr;
};

TEST(UpgradePanelTest, ALevelUpHoldsTheGameUntilACardIsTappedAndTheTapMakesThePick) {
  PanelWorld w(Inactive(4));
  w.LevelUp();
  EXPECT_TRUE(w.panel->IsOpen());
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  // Taken before the tap, while the cards still show the offer; index 2 here and in Click mean the
  // same card.
  std::vector<Perk*> shown = w.ShownPerks();
  ASSERT_EQ(shown.size(), 4u);
  Perk* picked = shown[2];
  ASSERT_TRUE(w.Click(2));
  EXPECT_FALSE(w.panel->IsOpen());
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  EXPECT_TRUE(picked->Active());
  EXPECT_EQ(w.h.xp->ActivePerks(), (std::vector<Perk*>{picked}));
  ASSERT_EQ(w.h.xp->SelectedPerksToSave().size(), 1u);
  EXPECT_EQ(w.h.xp->SelectedPerksToSave()[0].second, 1);
}

TEST(UpgradePanelTest, AShortOfferHidesTheCardsItCannotFill) {
  PanelWorld w({});
  w.LevelUp();
  EXPECT_EQ(w.ShownPerks().size(), 2u) << "only Alpha and Beta to unlock";
  int active = 0;
  // The root's children are the four cards, so a count of 2 means the other two are hidden.
  for (const auto& card : w.panel->GetObject().Children()) active += card->ActiveSelf();
  EXPECT_EQ(active, 2);
}

TEST(UpgradePanelTest, AnEmptyOfferClosesAtOnceAndKeepsTheSurplus) {
  PanelWorld w({});
  w.h.xp->SelectPerk(w.h.alpha);
  w.h.xp->SelectPerk(w.h.beta);
  w.h.alpha->canUse = false;
  w.h.beta->canUse = false;
  // Both perks are taken and then made unusable, leaving nothing to offer. The level uses up MaxXP
  // and the extra 7 must remain.
  w.h.xp->AddXP(w.h.xp->MaxXP() + 7);
  EXPECT_FALSE(w.panel->IsOpen());
  EXPECT_EQ(tl::Time::TimeScale(), 1) << "the game must not stay paused with no card";
  EXPECT_EQ(w.h.xp->XP(), 7);
}

TEST(UpgradePanelTest, ALevelUpWhileTheCardsShowWaitsForThePick) {
  PanelWorld w(Inactive(6));
  w.LevelUp();
  w.LevelUp();
  EXPECT_EQ(w.h.xp->Level(), 2);
  ASSERT_TRUE(w.Click(0));
  EXPECT_TRUE(w.panel->IsOpen()) << "the second level's choice";
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  ASSERT_TRUE(w.Click(0));
  EXPECT_FALSE(w.panel->IsOpen());
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  int picks = 0;
  // Counts are summed because both picks may fall on the same perk, which would be one entry with
  // count 2.
  for (const auto& [name, count] : w.h.xp->SelectedPerksToSave()) picks += count;
  EXPECT_EQ(picks, 2) << "two levels, two picks";
}

TEST(UpgradePanelTest, ASpecificPerkIsShownAlone) {
  PanelWorld w(Inactive(4));
  w.panel->OpenSpecificPerk(w.h.beta);
  EXPECT_EQ(w.ShownPerks(), (std::vector<Perk*>{w.h.beta}));
  EXPECT_EQ(tl::Time::TimeScale(), 0);
}

TEST(UpgradePanelTest, TheCardsPopUpInRealTimeWhileTheGameIsHeld) {
  PanelWorld w(Inactive(4));
  w.LevelUp();
  tl::Transform& last = w.panel->ShownCards().back()->GetTransform();
  EXPECT_LT(last.LocalScale().x, 1);
  // Time scale is 0 during this simulation, so a pop-up driven by scaled time would never reach
  // full size.
  w.h.world.ctx.Simulate(1);
  EXPECT_EQ(last.LocalScale(), (tl::Vec3{1, 1, 1}));
  EXPECT_EQ(tl::Time::TimeScale(), 0);
}

struct CardCase {
  const char* name;
  bool active;
  int raises;
  const char* paramIcon;
  const char* icon;
  const char* header;
  const char* description;
  const char* level;
};

TEST(PerkPanelTest, ShowsWhatThePickWouldDo) {
  const CardCase cases[] = {
      {"an unlock shows the perk", false, 0, "UI/Icons/Shield", "UI/Icons/Heart", "Perk",
       "Perk text", "Unlock"},
      {"a raise shows the parameter", true, 0, "UI/Icons/Shield", "UI/Icons/Shield", "Param",
       "Param text", "Level 1"},
      {"a parameter without an icon lends the perk's", true, 0, "", "UI/Icons/Heart", "Param",
       "Param text", "Level 1"},
      {"the label counts the raises so far", true, 2, "", "UI/Icons/Heart", "Param", "Param text",
       "Level 3"},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case keeps selections from carrying over into the next label.
    PanelWorld w({});
    Alpha& perk = *w.h.alpha;
    SetPerkText(perk, "UI/Icons/Heart", "Perk", "Perk text");
    SetParamText(perk.param, c.paramIcon, "Param", "Param text");
    if (c.active) w.h.xp->SelectPerk(&perk);
    // These come after the unlocking selection. With raises at 2 the perk has been selected three
    // times, and the card announces the third raise, "Level 3".
    for (int i = 0; i < c.raises; ++i) w.h.xp->SelectPerk(&perk);
    w.panel->OpenSpecificPerk(&perk);
    tl::SceneObject& card = w.panel->ShownCards().at(0)->GetObject();
    EXPECT_EQ(card.FindChild("Icon Back/Icon")->GetComponent<tl::Image>()->sprite, c.icon);
    EXPECT_EQ(card.FindChild("Header")->GetComponent<tl::Text>()->text, c.header);
    EXPECT_EQ(card.FindChild("Description")->GetComponent<tl::Text>()->text, c.description);
    EXPECT_EQ(card.FindChild("Level Badge/Label")->GetComponent<tl::Text>()->text, c.level);
  }
}

}  // namespace
}  // namespace game::test
