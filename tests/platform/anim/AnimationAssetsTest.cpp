// The game's own clips and controllers load cleanly and drive the rigs the way the game expects.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/AnimatorPlayer.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"

namespace tl {
namespace {

// All timings here count in these frames: 1.2 s is 72 calls to Advance.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture for playing real controllers without a scene: Player loads one by resource path and Run
// steps it. Types and the assets folder are set up before each test, since loading depends on
// both.
class AnimationAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimationTypes();
    Resources::SetAssetsDir(TL_ASSETS_DIR);
  }

  // Reports load problems as a failed expectation but still returns, giving null when no
  // controller came back. Callers therefore assert on the result before they dereference it.
  std::unique_ptr<AnimatorPlayer> Player(const std::string& path) {
    LoadReport report;
    auto controller = std::static_pointer_cast<const AnimatorController>(
        Assets::Load(typeid(AnimatorController), path, report));
    EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
    if (!controller) return nullptr;
    return std::make_unique<AnimatorPlayer>(controller);
  }

  // Advances in frames, collecting the methods of the events raised.
  static std::vector<std::string> Run(AnimatorPlayer& player, float seconds) {
    std::vector<std::string> fired;
    // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient such as 29.999
    // still gives 30 frames. Events are read after each Advance, because the list covers only the
    // latest step.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      player.Advance(kFrame);
      for (const FiredEvent& e : player.Events()) fired.emplace_back(e.method);
    }
    return fired;
  }
};

TEST_F(AnimationAssets, EveryClipAndControllerLoadsWithoutProblems) {
  std::filesystem::path folder = Resources::ResourcesDir() + "/Animations";
  int clips = 0, controllers = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string file = entry.path().generic_string();
    // Only the last extension is dropped, so Soldier.controller.json becomes Soldier.controller,
    // the form that Player passes to Assets::Load.
    std::string path = std::filesystem::relative(entry.path(), Resources::ResourcesDir())
                           .replace_extension("")
                           .generic_string();
    LoadReport report;
    if (file.ends_with(".clip.json")) {
      EXPECT_TRUE(Assets::Load(typeid(AnimationClip), path, report)) << path;
      ++clips;
    } else if (file.ends_with(".controller.json")) {
      EXPECT_TRUE(Assets::Load(typeid(AnimatorController), path, report)) << path;
      ++controllers;
    }
    EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
  }
  // Without these two counts an empty folder would let the test pass with nothing loaded.
  EXPECT_GT(clips, 0);
  EXPECT_GT(controllers, 0);
}

TEST_F(AnimationAssets, TheSoldierStepsWhileRunningAndDropsItsUpperBodyWhenItDies) {
  auto soldier = Player("Animations/Soldier/Soldier.controller");
  ASSERT_TRUE(soldier);
  EXPECT_TRUE(Run(*soldier, 1.0f).empty());  // standing still: no footsteps
  soldier->Parameters().SetFloat("InputVertical", 1);
  std::vector<std::string> steps = Run(*soldier, 1.2f);
  EXPECT_EQ(steps.size(), 4u);  // two steps per 0.6 s stride
  for (const std::string& s : steps) EXPECT_EQ(s, "Anim_OnStep");
  // The hero's death: the upper-body layer off, then the "die" trigger.
  ASSERT_EQ(soldier->LayerCount(), 2);
  // Layer 1 is silenced before the trigger, and only the state reached is checked, so the events
  // of this run are dropped.
  soldier->SetLayerWeight(1, 0);
  soldier->Parameters().SetTrigger("die");
  Run(*soldier, 2.0f);
  EXPECT_EQ(soldier->CurrentStateName(), "Die");
}

TEST_F(AnimationAssets, AnEnemyHitsOncePerAttackAndDiesByItsDeathId) {
  auto enemy = Player("Animations/Enemy/Enemy.controller");
  ASSERT_TRUE(enemy);
  AnimatorParameters& p = enemy->Parameters();
  p.SetBool("moving", true);
  p.SetTrigger("runTrigger");
  Run(*enemy, 0.5f);
  EXPECT_EQ(enemy->CurrentStateName(), "Run");
  // The second attack starts from the Idle state the first one ended in, so this also shows that
  // the trigger can be used again. The id is set before any frame runs, so the transition sees it
  // together with the trigger.
  for (int id : {1, 0}) {
    p.SetBool("moving", false);
    p.SetInt("attackId", id);
    p.SetTrigger("attack");
    std::vector<std::string> fired = Run(*enemy, 1.0f);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "Anim_OnAttack"), 1) << "attack " << id;
    EXPECT_EQ(enemy->CurrentStateName(), "Idle");
  }
  // The id, the flag and the trigger are all in place before the next Advance; id 2 has to select
  // Death2.
  p.SetInt("deathId", 2);
  p.SetBool("death", true);
  p.SetTrigger("deathTrigger");
  Run(*enemy, 0.5f);
  EXPECT_EQ(enemy->CurrentStateName(), "Death2");
}

TEST_F(AnimationAssets, WheelsTurnWithTheWheelSpeed) {
  auto wagon = Player("Animations/Wagon/Wagon.controller");
  ASSERT_TRUE(wagon);
  Run(*wagon, 1.0f);
  // With wheelSpeed untouched, a full second must leave the time at exactly zero.
  EXPECT_EQ(wagon->NormalizedTime(), 0.0);
  wagon->Parameters().SetFloat("wheelSpeed", 2);
  Run(*wagon, 0.5f);
  // Half a second at speed 2 plays 1 s of clip, and the time reads 1.0, not wrapped back to 0. The
  // tolerance is smaller than one frame's step of 2/60.
  EXPECT_NEAR(wagon->NormalizedTime(), 1.0, 0.02);
}

TEST_F(AnimationAssets, APanelOpensAndClosesWithItsEvents) {
  auto panel = Player("Animations/UI/Panel.controller");
  ASSERT_TRUE(panel);
  // Comparing whole vectors checks the count as well as the name: one event, with no Play call
  // needed to start the opening.
  EXPECT_EQ(Run(*panel, 0.5f), std::vector<std::string>{"OnAnimationOpen"});
  EXPECT_EQ(panel->CurrentStateName(), "Opened");
  panel->Play("Close");
  EXPECT_EQ(Run(*panel, 0.5f), std::vector<std::string>{"OnAnimationClose"});
}

}  // namespace
}  // namespace tl
