/*
 * Checks what surrounds the merge board in the whole game scene: the buy button and its price, the
 * progress bar, the perk list, the tutorial and the way out to the level. BoardScene hands the
 * stored state to GameScene as a callback, steps once and then finds the panel and the tutorial by
 * their paths. The tests click buttons and drag soldiers as a player would, then compare what the
 * widgets show with the board and the saved values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Currency.h"
#include "game/GameScene.h"
#include "game/KeySave.h"
#include "hero/HeroSkin.h"
#include "hero/HeroSkinManager.h"
#include "merge/CarsMergeManager.h"
#include "merge/Item.h"
#include "merge/MergePanel.h"
#include "merge/PerkPanel.h"
#include "merge/PerksWidget.h"
#include "merge/Platform.h"
#include "merge/Tutorial.h"
#include "perks/Perk.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using test::GameScene;
const std::string kPanel = GameScene::kMergePanel;

// The game scene of level 2 (one level won), where the merge board opens first.
struct BoardScene {
  explicit BoardScene(bool tutorialDone, const std::string& line = "", int purchases = 0) {
    s = std::make_unique<GameScene>(1, [&] {
      if (tutorialDone) CarsMerge::Tutorial::SetCompleted(true);
      if (!line.empty()) tl::Prefs::SetString(CarsMergeManager::_sk_itemsData, line);
      // Written even when it is 0, which is the count that makes the next purchase free.
      tl::Prefs::SetInt(CarsMergeManager::_sk_itemsSpawnCount, purchases);
    });
    s->ctx.Step();
    board = CarsMergeManager::Instance();
    panel = s->Find(kPanel)->GetComponent<CarsMerge::MergePanel>();
    tutorial = s->Find(kPanel + "/Frame/Tutorial")->GetComponent<CarsMerge::Tutorial>();
  }
  tl::Vec2 ScreenOf(tl::Vec3 world) const {
    tl::Vec3 p = board->Camera()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  tl::Vec2 CellPoint(int cell) const {
    return ScreenOf(board->PlatformAt(cell)->GetTransform().Position());
  }
  // Ten steps play the press, the eight moves and the release; the half second lets the soldier
  // finish its flight.
  void Drag(int from, int to) {
    s->ctx.Script().Press(CellPoint(from)).MoveTo(CellPoint(to), 8).Release();
    s->ctx.Step(10);
    s->ctx.Simulate(0.5f);
  }
  // The finger's position in the UI is compared directly with screen points from the board's
  // camera.
  tl::Vec2 FingerAt() const {
    tl::Vec3 p = tutorial->Finger()->GetTransform().Position();
    return {p.x, p.y};
  }

  std::unique_ptr<GameScene> s;
  CarsMergeManager* board = nullptr;
  CarsMerge::MergePanel* panel = nullptr;
  CarsMerge::Tutorial* tutorial = nullptr;
};

TEST(MergePanelsTest, TheFreeFirstSoldierNeedsNoMoneyAndAShortPurseGreysTheButton) {
  BoardScene b(true);
  // Step 0 means that no tutorial is running, so the buttons are the ordinary ones.
  ASSERT_EQ(b.tutorial->Step(), 0);
  EXPECT_EQ(b.panel->PriceLabel(), "GET SOLDIER");
  EXPECT_EQ(b.panel->CaptionLabel(), "FREE") << "the caption does not say it twice";
  EXPECT_FALSE(b.panel->CoinShown());
  // The click also refreshes the panel: the checks below find the new price, caption and coin
  // without a call to Refresh.
  ASSERT_TRUE(b.panel->BuyButton()->Click()) << "free with no money";
  EXPECT_EQ(b.board->ActiveCars().size(), 2u);

  int price = b.board->ItemPrice();
  ASSERT_GT(price, 0);
  EXPECT_EQ(b.panel->PriceLabel(), std::to_string(price));
  EXPECT_EQ(b.panel->CaptionLabel(), "NEW SOLDIER");
  EXPECT_TRUE(b.panel->CoinShown());
  EXPECT_FALSE(b.panel->BuyButton()->IsInteractable());
  EXPECT_EQ(b.panel->BuyButtonColor(), (tl::Color{0.6f, 0.6f, 0.6f, 1.2f}));
  // Exactly the price, so one purchase empties the purse and the second click further down has
  // nothing to spend.
  Currency::AddMoney(price);
  EXPECT_FALSE(b.panel->BuyButton()->IsInteractable()) << "the panel does not follow money";
  b.panel->Refresh();
  EXPECT_TRUE(b.panel->BuyButton()->IsInteractable());
  EXPECT_NE(b.panel->BuyButtonColor(), (tl::Color{0.6f, 0.6f, 0.6f, 1.2f}));
  ASSERT_TRUE(b.panel->BuyButton()->Click());
  EXPECT_FALSE(b.panel->BuyButton()->Click()) << "a double tap spends the money once";
  EXPECT_EQ(Currency::Money(), 0);
}

TEST(MergePanelsTest, AfterTenPurchasesTheBarReadsLevelTwoAndIsThreeQuartersFull) {
  // Ten purchases make a fill value of 1.75: the whole part 1 is shown as level 2, and the
  // remaining 0.75 becomes the right anchor of the line, its share of the bar's width.
  BoardScene b(true, "", 10);
  EXPECT_EQ(b.s->Find(kPanel + "/Frame/Progress/Label")->GetComponent<tl::Text>()->text, "Level 2");
  auto* line = b.s->Find(kPanel + "/Frame/Progress/Bar/Fill Area/Line")->GetComponent<tl::RectTransform>();
  EXPECT_FLOAT_EQ(line->AnchorMax().x, 0.75f);
}

TEST(MergePanelsTest, ThePerksListShowsTheStartActivePerksOfTheMainSoldiersSkin) {
  BoardScene b(true);
  auto* widget = b.s->Find(kPanel + "/Frame/Perks")->GetComponent<CarsMerge::PerksWidget>();
  std::vector<std::string> expected;
  for (int skin : {0, 3}) {
    // Emptied at the start of each round, not at the end, so the check after the loop still sees
    // the perks of skin 3.
    expected.clear();
    tl::SceneObject* root = HeroSkinManager::GetPrefab(skin).Root();
    // The expected list is read from the skin's template, inactive children included, and leaves
    // out Split Bullets, which the widget does not list.
    for (Perk* perk : root->GetComponentsInChildren<Perk>(true))
      if (perk->Active() && perk->Header() != "Split Bullets") expected.push_back(perk->Header());
    KeySave::SetInt(KeySave::selectedSkinId, skin);
    // Raised by hand in place of a merge. The skin key has to be stored first, because the main
    // soldier itself stays at level 0 here and the list must follow the key.
    CarsMergeManager::OnMainCarChanged.Invoke();
    std::vector<std::string> shown;
    for (CarsMerge::PerkPanel* entry : widget->Entries()) shown.push_back(entry->Header());
    EXPECT_EQ(shown, expected) << "skin " << skin;
    // A skin without perks to list hides the whole widget.
    EXPECT_EQ(widget->GetObject().ActiveSelf(), !expected.empty()) << "skin " << skin;
  }
  EXPECT_FALSE(expected.empty()) << "skin 3 starts with perks";
}

// First start of the board: buy through the copied button, then merge along the hand.
TEST(MergePanelsTest, TheTutorialBuysASecondSoldierThenWaitsForTheFirstMerge) {
  BoardScene b(false);
  ASSERT_EQ(b.tutorial->Step(), 1);
  EXPECT_TRUE(b.s->Active(kPanel + "/Frame/Step 1"));
  ASSERT_NE(b.tutorial->Step1Copy(), nullptr);
  EXPECT_TRUE(b.tutorial->Finger()->ActiveInHierarchy());

  // The copy stands in for the real button in step 1, and the purchase moves the tutorial on to
  // step 2.
  ASSERT_TRUE(b.tutorial->Step1Copy()->Click());
  b.s->ctx.Step();
  ASSERT_EQ(b.board->ActiveCars().size(), 2u) << "the copy bought as the real button would";
  EXPECT_EQ(b.tutorial->Step(), 2);
  EXPECT_FALSE(b.s->Active(kPanel + "/Frame/Step 1"));
  EXPECT_FALSE(b.s->Active(kPanel + "/Frame/Buttons"));
  EXPECT_TRUE(b.s->Active(kPanel + "/Frame/Merge Hint"));
  // The new soldier is the second in ActiveCars; the first is the one in cell 4.
  tl::Vec2 second = b.ScreenOf(b.board->ActiveCars()[1]->BasePosition());
  tl::Vec2 hand = b.FingerAt();
  EXPECT_NEAR(hand.x, second.x, 1) << "the hand starts on the new soldier";
  EXPECT_NEAR(hand.y, second.y, 1);

  int first = b.board->PlatformAt(4)->Car() ? 4 : -1;
  ASSERT_EQ(first, 4);
  // The new soldier's cell is searched for, not assumed: it is the level 0 outside cell 4.
  int other = -1;
  for (int i = 0; i < b.board->PlatformCount(); ++i)
    if (i != 4 && b.board->FieldData()[i] == 0) other = i;
  // Only cell 4 and the new soldier's cell are taken, so cell 0 is free, or cell 1 if the new
  // soldier stands in 0.
  int empty = other == 0 ? 1 : 0;
  b.Drag(other, empty);
  EXPECT_EQ(b.board->FieldData()[other], 0) << "a move is refused during the tutorial";
  EXPECT_EQ(b.tutorial->Step(), 2);

  HeroSkin* oldSkin = b.s->Find("Hero")->GetComponent<HeroSkinManager>()->ActiveSkin();
  // Two soldiers of level 0 make a level 1 in cell 4. This one merge completes the tutorial,
  // stores that, brings the buttons back and changes the hero's skin.
  b.Drag(other, 4);
  EXPECT_EQ(b.board->FieldData()[4], 1);
  EXPECT_TRUE(CarsMerge::Tutorial::Completed());
  EXPECT_EQ(tl::Prefs::GetInt("merge_tutorial"), 1);
  EXPECT_EQ(b.tutorial->Step(), 0);
  EXPECT_TRUE(b.s->Active(kPanel + "/Frame/Buttons"));
  EXPECT_FALSE(b.s->Active(kPanel + "/Frame/Merge Hint"));
  EXPECT_FALSE(b.tutorial->Finger()->ActiveInHierarchy());
  EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 1);
  HeroSkin* newSkin = b.s->Find("Hero")->GetComponent<HeroSkinManager>()->ActiveSkin();
  ASSERT_NE(newSkin, nullptr);
  EXPECT_NE(newSkin, oldSkin) << "the hero wears the new main soldier's skin";
  // rfind from position 0 tests for a prefix, so anything after Soldier_02 in the object's name is
  // accepted.
  EXPECT_EQ(newSkin->GetObject().Name().rfind("Soldier_02", 0), 0u) << newSkin->GetObject().Name();

  // The same kind of move onto an empty cell that was refused during step 2.
  b.Drag(4, 0);
  EXPECT_EQ(b.board->FieldData()[0], 1) << "after the tutorial moves work";
}

TEST(MergePanelsTest, ComingBackWithTwoSoldiersBeforeAMergeStartsAtTheSecondStep) {
  // The second soldier is already there, so the buying step has nothing left to do, but without a
  // merge the tutorial is not complete.
  BoardScene b(false, "0,-1,-1,-1,0");
  EXPECT_EQ(b.tutorial->Step(), 2);
  EXPECT_FALSE(b.s->Active(kPanel + "/Frame/Step 1"));
  EXPECT_FALSE(b.s->Active(kPanel + "/Frame/Buttons"));
}

TEST(MergePanelsTest, LeavingTheBoardShowsTheMenuAndTheJoystickThenStartsTheLevel) {
  BoardScene b(true);
  EXPECT_FALSE(b.s->Active("UI/Safe Area/Menu"));
  EXPECT_FALSE(b.s->Active("UI/Safe Area/Joystick")) << "drags on the board start no level";
  ASSERT_TRUE(b.panel->RaceButton()->Click());
  // The board is only switched off, so the pointer to it still holds.
  EXPECT_FALSE(b.board->GetObject().ActiveSelf());
  EXPECT_TRUE(b.s->Active("UI/Safe Area/Menu"));
  // Leaving the board only opens the menu; it takes this press to bring the game into its Game
  // state.
  b.s->PressJoystick();
  EXPECT_EQ(b.s->game().GameState(), Game::State::Game);
}

}  // namespace
}  // namespace game
