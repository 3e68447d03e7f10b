/*
 * Drives the first level's lesson from its opening popup to the moment the rails can be used, and
 * checks what the player sees on the way. The order is fixed: the popup's button lets time run
 * again, the joystick starts the level, the enemy's death brings the train, the train's stop opens
 * the second popup, and that popup's button brings out the loose pieces and the station. The tests
 * read this progress from the scene objects, the script's step and its snapshot section.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "paths/PathMover.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/SnapshotSections.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "train/Train.h"
#include "tutorials/Tutorial.h"
#include "ui/TutorialPopup.h"

namespace game::test {
namespace {

// Both popups are closed through this one button.
constexpr const char* kPopupOk = "UI/Safe Area/Tutorial Popup/Window/Card/OK Button";

// The first level of a fresh game: the teaching level with its placed enemy.
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto found = tl::Engine::Current().FindObjectsOfType<Tutorial>();
    ASSERT_EQ(found.size(), 1u) << "the first level holds the first tutorial";
    tutorial = found.front();
    train = Train::Instance.Get();
    station = RailsDropPoint::Instance.Get();
    popup = TutorialPopup::Instance.Get();
    ASSERT_TRUE(train && station && popup && tutorial->PlacedEnemy());
  }

  static int LooseRails() {
    int n = 0;
    // A piece already marked for destruction can still be found, so it is left out of the count.
    for (RailsItem* item : tl::Engine::Current().FindObjectsOfType<RailsItem>())
      n += item->CurrentPhase() == RailsItem::Phase::Free && !item->GetObject().IsDestroyPending();
    return n;
  }
  bool TrainShown() const { return train->GetObject().ActiveInHierarchy(); }
  bool StationShown() const { return station->GetObject().ActiveInHierarchy(); }
  // Without such a section the result is an empty string, in which the tests' searches find
  // nothing and so fail.
  static std::string Section() {
    for (const auto& section : tl::SnapshotSections::Collect())
      if (section.name == "tutorial") return section.json;
    return "";
  }
  // Starts the level past the first popup and kills the placed enemy at once.
  void StartAndKill() {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The 70 frames cover
    // the second that the first popup waits.
    ASSERT_TRUE(WaitForPopup(70));
    ASSERT_TRUE(s.Click(kPopupOk));
    s.PressJoystick();
    ASSERT_EQ(s.game().GameState(), Game::State::Game);
    tutorial->PlacedEnemy()->ApplyDamage(1e6f);
    s.ctx.Step();
  }
  // Steps until the rails popup is open, at most `frames` frames.
  bool WaitForPopup(int frames) {
    // Takes no step when a popup is open already, and does not tell which popup it is;
    // HeaderText() does.
    for (int i = 0; i < frames && !popup->IsOpen(); ++i) s.ctx.Step();
    return popup->IsOpen();
  }

  GameScene s;
  Tutorial* tutorial = nullptr;
  Train* train = nullptr;
  RailsDropPoint* station = nullptr;
  TutorialPopup* popup = nullptr;
};

TEST_F(TutorialTest, TheTrainWaitsForThePlacedEnemyAndTheRailsForThePopupButton) {
  EXPECT_TRUE(Tutorial::Active());
  EXPECT_FALSE(TrainShown());
  EXPECT_FALSE(StationShown());
  EXPECT_EQ(LooseRails(), 0) << "no pieces scattered yet";
  EXPECT_EQ(tutorial->PlacedEnemy()->Target(),
            static_cast<IEnemyTargetable*>(Hero::Instance.Get()));

  // 57 frames are 0.95 s at 60 a second. The wait below adds at most 6, so the popup has to open
  // by 1.05 s.
  s.ctx.Step(57);
  EXPECT_FALSE(popup->IsOpen()) << "the first popup waits a second";
  ASSERT_TRUE(WaitForPopup(6));
  EXPECT_EQ(popup->HeaderText(), Tutorial::kKillEnemyText);
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  ASSERT_TRUE(s.Click(kPopupOk));
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  s.PressJoystick();
  s.ctx.Step(10);
  EXPECT_FALSE(TrainShown()) << "the level began, the enemy lives";
  EXPECT_FALSE(train->Alive());
  EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::KillEnemy);

  tutorial->PlacedEnemy()->ApplyDamage(1e6f);
  s.ctx.Step();
  EXPECT_TRUE(TrainShown());
  EXPECT_TRUE(train->Alive());
  EXPECT_TRUE(train->GetPathMover()->IsMoving()) << "it rolls to the first gap";
  // This is a plain text search, so the key and value must be written in the section exactly so,
  // without spaces.
  EXPECT_NE(Section().find(R"("step":"train_moving")"), std::string::npos) << Section();
  EXPECT_EQ(LooseRails(), 0);
  EXPECT_FALSE(StationShown());

  // Allows up to 30 s for the train to roll to its gap; the wait ends as soon as the popup opens.
  ASSERT_TRUE(WaitForPopup(60 * 30));
  EXPECT_FALSE(train->GetPathMover()->IsMoving()) << "the popup comes once the train stopped";
  EXPECT_EQ(popup->HeaderText(), Tutorial::kRailsText);
  EXPECT_EQ(LooseRails(), 0) << "until the button is pressed";
  EXPECT_FALSE(StationShown());
  EXPECT_NE(Section().find(R"("step":"rails_popup")"), std::string::npos) << Section();
  EXPECT_NE(Section().find(R"("popupShown":true)"), std::string::npos) << Section();

  ASSERT_TRUE(s.Click(kPopupOk));
  EXPECT_GT(LooseRails(), 0);
  EXPECT_TRUE(StationShown());
  EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::RailsActive);
}

// A continued level may put the train at its gap already: it does not set off, and the script
// must not wait for a stop that never comes.
TEST_F(TutorialTest, ATrainThatCannotSetOffBringsTheRailsPopupAtOnce) {
  // Must come before the enemy dies, since that death is what activates the train.
  train->SetDataFromSaveData(train->MaxHealth(), 40);
  StartAndKill();
  EXPECT_TRUE(train->Alive());
  EXPECT_FALSE(train->GetPathMover()->IsMoving());
  // Three frames are far too few for a train to roll and stop, so the popup cannot have waited for
  // that.
  ASSERT_TRUE(WaitForPopup(3));
  EXPECT_EQ(popup->HeaderText(), Tutorial::kRailsText);
}

TEST_F(TutorialTest, LeavingTheLevelEndsTheHoldAndDropsTheScriptsListeners) {
  StartAndKill();
  // Checked first so that the zero below proves that a listener was removed, not that there was
  // none.
  EXPECT_GT(RailwayHold::OnRailsActivated.SubscriberCount(), 0u);
  tl::Destroy(&tutorial->GetObject());
  // The tutorial pointer must not be used from here on.
  s.ctx.Step();
  EXPECT_FALSE(Tutorial::Active());
  EXPECT_EQ(RailwayHold::OnTrainActivated.SubscriberCount(), 0u);
  EXPECT_EQ(RailwayHold::OnRailsActivated.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace game::test
