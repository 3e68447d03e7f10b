/*
 * Plays the whole game scene headless from menu to level to win or lose panel, and checks state,
 * saved values, money, analytics and visible UI along the way. GameScene sets the stored level,
 * loads the scene and finds objects by path, and LevelEvents records when a level begins and
 * finishes. Many checks come in pairs just before and just after a delay runs out, so changing a
 * delay in the game means moving both. A click that reloads the scene needs a step before the new
 * one can be examined. The later tests cover the choice of level template and the bonus table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Analytics.h"
#include "game/Currency.h"
#include "game/GameScene.h"
#include "game/GlobalObjects.h"
#include "game/LevelManager.h"
#include "game/LevelSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"
#include "tutorials/Tutorial.h"
#include "tutorials/Tutorial1.h"
#include "tutorials/Tutorial2.h"

namespace game {
namespace {

using test::GameScene;
// The part before the first slash names a root object of the scene. Active answers false for a
// path that finds nothing, so a check that a panel is hidden means most next to one that sees it
// shown.
constexpr const char* kMenu = "UI/Safe Area/Menu";
constexpr const char* kGamePanel = "UI/Safe Area/Game Panel";
constexpr const char* kWinPanel = "UI/Safe Area/Win Panel";
constexpr const char* kLosePanel = "UI/Safe Area/Lose Panel";
constexpr const char* kPausePanel = "UI/Safe Area/Pause Panel";
constexpr const char* kJoystick = "UI/Safe Area/Joystick";

std::string TextAt(GameScene& s, const std::string& path) {
  tl::SceneObject* o = s.Find(path);
  tl::Text* text = o ? o->GetComponent<tl::Text>() : nullptr;
  return text ? text->text : "<none>";
}

// Counts the game's two events and when they came, in scaled time.
struct LevelEvents {
  // The handlers capture this, so an instance must stay where it was built while subscribed. The
  // counters are declared before the connections and are therefore ready when the handlers are
  // attached.
  explicit LevelEvents(Game& game)
      : begin(game.OnLevelBegin.Subscribe([this] { ++begins; })),
        finish(game.OnLevelFinish.Subscribe([this] {
          ++finishes;
          finishedAt = tl::Time::Elapsed();
        })) {}
  int begins = 0;
  int finishes = 0;
  double finishedAt = -1;
  tl::Connection begin, finish;
};

TEST(GameFlowTest, AFreshInstallPlaysLevelOneFromTheFirstTemplateAndWinsTheFirstBonus) {
  GameScene s;
  EXPECT_EQ(s.game().Level(), 1);
  EXPECT_EQ(s.game().GameState(), Game::State::Menu);
  EXPECT_EQ(tl::Time::TargetFrameRate(), 60);
  ASSERT_NE(s.Find("Tutorial"), nullptr) << "the first teaching level";
  EXPECT_EQ(s.Find("Tutorial 1"), nullptr);
  tl::SceneObject* hero = s.Find("Hero");
  ASSERT_NE(hero, nullptr) << "the level's settings created the hero";
  EXPECT_EQ(hero->GetTransform().Position(),
            s.Find("Tutorial/Hero Point")->GetTransform().Position());
  EXPECT_EQ(TextAt(s, std::string(kMenu) + "/Level Text"), "WAVE 1");
  EXPECT_TRUE(s.Active(kMenu));
  // Upgrades stay hidden until a level has been won; the next test sees the hero's button after
  // one win.
  EXPECT_FALSE(s.Active(std::string(kMenu) + "/Hero Upgrade Button"));
  EXPECT_FALSE(s.Active(std::string(kMenu) + "/Train Upgrade Button"));

  s.PressJoystick();
  s.game().CompleteLevel();
  s.ctx.Simulate(2.1f);
  // Nothing was collected, so the 15 is the bonus for level 1 alone.
  EXPECT_EQ(Currency::Money(), 15);
  EXPECT_EQ(KeySave::GetInt(KeySave::level), 1);
}

TEST(GameFlowTest, WinningLevelTwoFinishesAfterOneSecondAndPaysMoneyAndBonusAfterTwo) {
  // The stored number counts levels won, so 1 stored plays level 2.
  GameScene s(1);
  EXPECT_EQ(s.game().Level(), 2);
  EXPECT_EQ(TextAt(s, std::string(kMenu) + "/Level Text"), "WAVE 2");
  EXPECT_TRUE(s.Active(GameScene::kMergePanel)) << "the merge board comes first";
  EXPECT_FALSE(s.Active(kMenu));
  ASSERT_TRUE(s.LeaveMergeBoard());
  EXPECT_TRUE(s.Active(kMenu));
  EXPECT_TRUE(s.Active(std::string(kMenu) + "/Hero Upgrade Button")) << "a level was won";
  // Money held beforehand lets the test tell the payment from the balance: 100 + 30 collected + 60
  // bonus = 190.
  Currency::AddMoney(100);
  LevelEvents events(s.game());
  s.PressJoystick();
  s.game().SetMoneyCollected(30);

  double wonAt = tl::Time::Elapsed();
  s.game().CompleteLevel();
  // The repeated call must neither restart the delay nor pay twice.
  s.game().CompleteLevel();
  EXPECT_EQ(s.game().GameState(), Game::State::Win);
  s.ctx.Simulate(0.5f);
  s.game().PlayerDie();
  EXPECT_EQ(s.game().GameState(), Game::State::Win) << "dying during the win second is ignored";
  // Brings the time since the win to 0.95 s, just short of the finish; the following 0.1 s passes
  // it.
  s.ctx.Simulate(0.45f);
  EXPECT_EQ(events.finishes, 0);
  EXPECT_TRUE(s.Active(kJoystick));

  s.ctx.Simulate(0.1f);
  EXPECT_EQ(events.finishes, 1);
  // Allows one and a half frames at 60 per second, since the finish can only fall on a frame.
  EXPECT_NEAR(events.finishedAt - wonAt, 1.0, 1.5 / 60);
  EXPECT_FALSE(s.Active(kJoystick));
  EXPECT_EQ(Currency::Money(), 100) << "nothing is paid before the second second";
  EXPECT_EQ(Analytics::LastEvents().back().event, "level_complete");
  EXPECT_EQ(Analytics::LastEvents().back().level_number, 2);

  // Now 1.95 s after the win; the next 0.1 s crosses the two-second mark where the payment is
  // made.
  s.ctx.Simulate(0.9f);
  EXPECT_FALSE(s.Active(kWinPanel));
  EXPECT_FALSE(s.Active(kGamePanel)) << "closed by its animation";
  s.ctx.Simulate(0.1f);
  EXPECT_TRUE(s.Active(kWinPanel));
  // The bonus is added to the collected amount itself: 30 + 60.
  EXPECT_EQ(s.game().MoneyCollected(), 90);
  EXPECT_EQ(Currency::Money(), 190);
  EXPECT_EQ(KeySave::GetInt(KeySave::level), 2);
  // The reward text is read one step after the panel opens.
  s.ctx.Step();
  EXPECT_EQ(TextAt(s, std::string(kWinPanel) + "/Card/Reward/Amount"), "90");

  // A longer wait shows that finishing and paying do not repeat.
  s.ctx.Simulate(3);
  EXPECT_EQ(events.finishes, 1);
  EXPECT_EQ(events.begins, 1);
  EXPECT_EQ(Currency::Money(), 190);
  ASSERT_TRUE(s.Click(std::string(kWinPanel) + "/Card/Button"));
  // The step lets the reload happen. The game is fetched again through s.game() afterwards,
  // because a reference taken earlier would belong to the old scene.
  s.ctx.Step();
  EXPECT_EQ(s.game().Level(), 3) << "the reloaded scene plays the next level";
  EXPECT_EQ(s.game().GameState(), Game::State::Menu);
  EXPECT_EQ(s.log.Count(tl::LogLevel::Error), 0);
}

TEST(GameFlowTest, LosingBanksTheMoneyAtOnceKeepsTheLevelAndShowsTheLosePanelAfterTwoSeconds) {
  GameScene s(2);
  LevelEvents events(s.game());
  s.PressJoystick();
  s.game().SetMoneyCollected(12);
  s.game().PlayerDie();
  EXPECT_EQ(s.game().GameState(), Game::State::Lose);
  EXPECT_EQ(events.finishes, 1);
  // The collected 12 is paid without a bonus and without waiting for the panel.
  EXPECT_EQ(Currency::Money(), 12);
  EXPECT_FALSE(s.Active(kJoystick));
  EXPECT_EQ(Analytics::LastEvents().back().event, "level_failed");
  EXPECT_EQ(Analytics::LastEvents().back().level_number, 3);

  // Once lost, neither another death nor a completion counts: finishes, money and the stored level
  // are checked again below.
  s.game().PlayerDie();
  s.game().CompleteLevel();
  // Waits in scaled time, so slow motion cannot shift the checks at 1.95 s and 2.05 s.
  s.SimulateGameTime(1.95);
  EXPECT_FALSE(s.Active(kLosePanel));
  s.SimulateGameTime(0.1);
  EXPECT_TRUE(s.Active(kLosePanel));
  s.ctx.Step();
  EXPECT_EQ(TextAt(s, std::string(kLosePanel) + "/Card/Reward/Amount"), "12");
  EXPECT_EQ(Currency::Money(), 12);
  EXPECT_EQ(KeySave::GetInt(KeySave::level), 2);
  EXPECT_EQ(events.finishes, 1);

  EXPECT_FALSE(s.Click(std::string(kLosePanel) + "/Card/Button")) << "still opening";
  s.ctx.Simulate(0.3f);
  ASSERT_TRUE(s.Click(std::string(kLosePanel) + "/Card/Button"));
  s.ctx.Step();
  EXPECT_EQ(s.game().Level(), 3) << "the same level again";
  EXPECT_EQ(s.log.Count(tl::LogLevel::Error), 0);
}

TEST(GameFlowTest, TheHeroDyingInTheMenuChangesNothing) {
  GameScene s;
  LevelEvents events(s.game());
  s.game().SetMoneyCollected(5);
  s.game().PlayerDie();
  s.game().CompleteLevel();
  // Outlasts both the win and the lose delays, so a result wrongly scheduled from the menu would
  // show up, including payment of the 5 collected.
  s.ctx.Simulate(2.5f);
  EXPECT_EQ(s.game().GameState(), Game::State::Menu);
  EXPECT_EQ(events.finishes, 0);
  EXPECT_EQ(Currency::Money(), 0);
  EXPECT_TRUE(s.Active(kMenu));
}

TEST(GameFlowTest, OnlyTheFirstJoystickPressStartsTheLevel) {
  GameScene s;
  LevelEvents events(s.game());
  s.ctx.Simulate(1);
  EXPECT_EQ(events.begins, 0) << "the menu waits";
  s.PressJoystick();
  EXPECT_EQ(s.game().GameState(), Game::State::Game);
  EXPECT_EQ(events.begins, 1);
  EXPECT_EQ(Analytics::LastEvents().back().event, "level_start");
  // The checks at 0.4 s and 0.6 s lie on either side of the half second after which the game panel
  // opens.
  s.ctx.Simulate(0.4f);
  EXPECT_FALSE(s.Active(kMenu)) << "the menu closed";
  EXPECT_FALSE(s.Active(kGamePanel));
  s.ctx.Simulate(0.2f);
  EXPECT_TRUE(s.Active(kGamePanel)) << "opened half a second after the press";

  s.game().PlayerDie();
  s.ctx.Simulate(0.3f);
  EXPECT_FALSE(s.Active(kGamePanel));
  tl::SceneObject* joystick = s.Find(kJoystick);
  // Losing hides the joystick, so it is switched back on; otherwise the second press would have
  // nothing to land on and the test would prove nothing.
  joystick->SetActive(true);
  s.PressJoystick();
  s.ctx.Simulate(1);
  EXPECT_EQ(events.begins, 1);
  EXPECT_FALSE(s.Active(kGamePanel)) << "a later press opens nothing";
  EXPECT_FALSE(s.Active(kMenu));
}

TEST(GameFlowTest, LosingFocusInALevelPausesUntilThePlayerResumes) {
  GameScene s;
  s.ctx.engine().SetAppPaused(true);
  EXPECT_FALSE(s.Active(kPausePanel)) << "nothing to pause in the menu";
  s.ctx.engine().SetAppPaused(false);
  EXPECT_EQ(tl::Time::TimeScale(), 1);

  s.PressJoystick();
  s.ctx.engine().SetAppPaused(true);
  EXPECT_TRUE(s.Active(kPausePanel));
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  // Regaining focus leaves the time scale at 0; the Resume button is what restores it.
  s.ctx.engine().SetAppPaused(false);
  s.ctx.Simulate(1);
  EXPECT_TRUE(s.Active(kPausePanel)) << "coming back does not resume by itself";
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  ASSERT_TRUE(s.Click(std::string(kPausePanel) + "/Resume Button"));
  EXPECT_FALSE(s.Active(kPausePanel));
  EXPECT_EQ(tl::Time::TimeScale(), 1);
}

TEST(GameFlowTest, ThePauseButtonRestoresTheTimeScaleItFound) {
  GameScene s;
  s.PressJoystick();
  s.ctx.Simulate(1);
  // A scale other than 1 shows that resuming restores the earlier value and not a fixed one.
  tl::Time::SetTimeScale(0.5f);
  ASSERT_TRUE(s.Click(std::string(kGamePanel) + "/Pause Button"));
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  // Losing focus while already paused must not save the current scale of 0, or Resume would leave
  // the game frozen.
  s.ctx.engine().SetAppPaused(true);
  s.ctx.engine().SetAppPaused(false);
  ASSERT_TRUE(s.Click(std::string(kPausePanel) + "/Resume Button"));
  EXPECT_EQ(tl::Time::TimeScale(), 0.5f) << "a second pause did not overwrite the first";
}

// The menu's shared 2D source, on which the click plays.
bool ClickSounds() {
  SoundsManager* sounds = SoundsManager::instance.Get();
  tl::AudioSource* source = sounds ? sounds->GetObject().GetComponent<tl::AudioSource>() : nullptr;
  return source && source->IsPlaying();
}

TEST(GameFlowTest, ThePauseAndResumeButtonsClickButLosingFocusPausesSilently) {
  GameScene s(GameScene::kFirstArena);
  GlobalObjects::Initialize();
  s.PressJoystick();
  // Gives the game panel time to open. The assertion after it makes sure that silence is the
  // starting point.
  s.ctx.Simulate(1);
  ASSERT_FALSE(ClickSounds());
  s.ctx.engine().SetAppPaused(true);
  s.ctx.engine().SetAppPaused(false);
  EXPECT_FALSE(ClickSounds());
  ASSERT_TRUE(s.Click(std::string(kPausePanel) + "/Resume Button"));
  EXPECT_TRUE(ClickSounds());
  // Lets the Resume click die away, so the next one heard must come from the Pause button.
  s.ctx.Simulate(1);
  ASSERT_FALSE(ClickSounds());
  ASSERT_TRUE(s.Click(std::string(kGamePanel) + "/Pause Button"));
  EXPECT_TRUE(ClickSounds());
}

// Play clicks, fades the loading cover in over 0.4 s, holds it 0.1 s and loads the game scene.
// The menu's play button is the way back to the soldiers' board, shown once a level is won.
TEST(GameFlowTest, TheMenusPlayButtonCoversTheScreenAndLoadsTheGameSceneAfresh) {
  GameScene s(1);
  GlobalObjects::Initialize();
  ASSERT_TRUE(s.LeaveMergeBoard());
  // The reference turns false once its game is destroyed, which is how the test sees that the old
  // scene has gone.
  tl::Ref<Game> first = &s.game();
  const std::string cover = "UI/Loading Cover";
  EXPECT_FALSE(s.Active(cover));
  ASSERT_TRUE(s.Click(std::string(kMenu) + "/Soldiers Button"));
  EXPECT_TRUE(ClickSounds());
  EXPECT_TRUE(s.Active(cover));
  EXPECT_EQ(s.Find(cover)->GetComponent<tl::CanvasGroup>()->alpha, 0);
  // Refers to a field of the old scene's component, so it must not be read after the reload.
  float& alpha = s.Find(cover)->GetComponent<tl::CanvasGroup>()->alpha;
  // Half way through the 0.4 s fade the cover must be partly transparent. At 0.45 s it is opaque
  // but still in its hold, and at 0.55 s the hold is over and the load is due.
  s.ctx.Simulate(0.2f);
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 1);
  s.ctx.Simulate(0.25f);
  EXPECT_EQ(alpha, 1);
  EXPECT_TRUE(first) << "the cover is held before the load";
  s.ctx.Simulate(0.1f);
  s.ctx.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(s.game().GameState(), Game::State::Menu);
  EXPECT_FALSE(s.Active(cover)) << "the fresh scene starts uncovered";
}

// The menu's PLAY button starts the level as the first press on the joystick does; the
// soldiers' board keeps its own button.
TEST(GameFlowTest, TheMenusPlayButtonStartsTheLevel) {
  GameScene s;
  ASSERT_TRUE(s.Active(std::string(kMenu) + "/Play Button"));
  // Subscribed before the click so that the start is counted; the joystick press at the end must
  // leave the count at 1.
  LevelEvents events(s.game());
  ASSERT_TRUE(s.Click(std::string(kMenu) + "/Play Button"));
  s.ctx.Step();
  EXPECT_EQ(s.game().GameState(), Game::State::Game);
  EXPECT_EQ(events.begins, 1);
  s.ctx.Simulate(1.0f);
  EXPECT_FALSE(s.Active(kMenu));
  EXPECT_TRUE(s.Active(kGamePanel));
  s.ctx.Script().Press(GameScene::kJoystickPoint);
  s.ctx.Step();
  s.ctx.Script().Release();
  s.ctx.Step();
  EXPECT_EQ(events.begins, 1) << "the joystick does not start it again";
}

TEST(GameFlowTest, PastTheLastTemplateTheLevelsCycle) {
  struct Case {
    // Rows with three numbers leave teaching at 0.
    int level, templates, expected, teaching = 0;
  };
  // Levels within the list use index level - 1. Past the end, the lists of 11 and 25 repeat from
  // index 10: with 25 templates, level 40 gives 10 + (40 - 26) = 24 and level 41 returns to 10.
  // Shorter lists repeat from the first template after the teaching ones: with 6 templates and 3
  // teaching, level 9 gives 3 + (9 - 7) = 5. If all are teaching levels the cycle starts at 0.
  // Level 0 gives index 0, and an empty list gives -1.
  for (Case c : std::vector<Case>{{1, 25, 0},
                                  {25, 25, 24},
                                  {26, 25, 10},
                                  {40, 25, 24},
                                  {41, 25, 10},
                                  {12, 11, 10},
                                  {13, 11, 10},
                                  {3, 3, 2},
                                  {4, 3, 0},
                                  {8, 3, 1},
                                  {0, 3, 0},
                                  {1, 0, -1},
                                  {6, 6, 5, 3},
                                  {7, 6, 3, 3},
                                  {9, 6, 5, 3},
                                  {10, 6, 3, 3},
                                  {4, 3, 0, 3},
                                  {26, 25, 10, 3}})
    EXPECT_EQ(Game::TemplateIndexFor(c.level, c.templates, c.teaching), c.expected)
        << "level " << c.level << " of " << c.templates << " after " << c.teaching
        << " tutorials";

  // Two levels past the last template of the real list.
  int count = 0;
  // The callback runs before the scene loads, so the stored count + 1 makes this scene play level
  // count + 2. It also fills count for the checks below.
  GameScene s(0, [&] {
    count = LevelManager::LevelCount();
    KeySave::SetInt(KeySave::level, count + 1);
  });
  // With more than ten templates the cycle starts at index 10 whatever the number of teaching
  // levels, as the table's last row shows, so that argument can be left out below.
  ASSERT_GT(count, 10);
  std::string path = LevelManager::GetPrefab(Game::TemplateIndexFor(count + 2, count)).Path();
  // The last part of the template's path is the name its root object is expected to have in the
  // scene.
  std::string name = path.substr(path.rfind('/') + 1);
  EXPECT_EQ(TextAt(s, std::string(kMenu) + "/Level Text"), "WAVE " + std::to_string(count + 2));
  ASSERT_NE(s.Find(name), nullptr) << "level " << count + 2 << " of " << count << " templates";
  EXPECT_EQ(s.Find("Hero")->GetTransform().Position(),
            s.Find(name + "/Hero Point")->GetTransform().Position());
}

// A short list cycles without its teaching levels: those are the leading templates that hold
// one of the three tutorial scripts.
TEST(GameFlowTest, TheTeachingLevelsAreTheLeadingTemplatesWithATutorialScript) {
  GameScene s;
  // Counts independently of TeachingLevelCount, stopping at the first template that has no root or
  // no tutorial script; a tutorial later in the list does not count.
  int leading = 0;
  for (; leading < LevelManager::LevelCount(); ++leading) {
    tl::SceneObject* root = LevelManager::GetPrefab(leading).Root();
    if (!root || !(root->GetComponentInChildren<Tutorial>(true) ||
                   root->GetComponentInChildren<Tutorial1>(true) ||
                   root->GetComponentInChildren<Tutorial2>(true)))
      break;
  }
  ASSERT_GT(leading, 1) << "the list opens with tutorials";
  EXPECT_EQ(LevelManager::TeachingLevelCount(), leading);
}

TEST(GameFlowTest, TheWinBonusTableEndsAtItsLastEntry) {
  struct Case {
    int level, bonus;
  };
  // Levels 15 and 31 both pay 70, the last entry, and level 0 pays the same as level 1.
  for (Case c : std::vector<Case>{{1, 15}, {2, 60}, {3, 170}, {15, 70}, {31, 70}, {0, 15}})
    EXPECT_EQ(Game::WinBonusFor(c.level), c.bonus) << "level " << c.level;
}

TEST(GameFlowTest, AHandPlacedLevelIsPlayedWithoutATemplate) {
  // Built without GameScene, because the placed level has to exist before the Game component is
  // added.
  tl::test::GameTestContext ctx;
  tl::LogCapture log;
  tl::SceneObject* level = tl::SceneObject::Create("Placed Level");
  level->AddComponent<LevelSettings>();
  tl::SceneObject::Create("Game")->AddComponent<Game>();
  EXPECT_TRUE(log.Contains("Level settings already has on scene. Skip spawning"));
  EXPECT_EQ(log.Count(tl::LogLevel::Warning), 1);
  // A template spawned despite the placed level would be a second root with settings.
  int levels = 0;
  for (auto& root : ctx.engine().ActiveScene().Roots())
    levels += root->GetComponent<LevelSettings>() != nullptr;
  EXPECT_EQ(levels, 1);
}

}  // namespace
}  // namespace game
