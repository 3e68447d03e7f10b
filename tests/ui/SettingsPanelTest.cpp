#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameScene.h"
#include "game/KeySave.h"
#include "game/GameSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/Time.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Text.h"
#include "ui/PauseKeys.h"
#include "ui/UIController.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::GameScene;

constexpr const char* kSettingsPanel = "UI/Safe Area/Settings Panel";

std::string ValueShown(GameScene& s, const std::string& row) {
  tl::SceneObject* o = s.Find(std::string(kSettingsPanel) + "/Card/" + row + "/Value");
  tl::Text* text = o ? o->GetComponent<tl::Text>() : nullptr;
  return text ? text->text : "<none>";
}

// The volume of a mixer group, as the sources playing through it hear it.
float GroupVolume(const char* name) {
  tl::AudioSystem* system = tl::AudioSystem::Find();
  tl::MixerGroup* group = system ? system->Device().FindGroup(name) : nullptr;
  return group ? group->Volume() : -1.0f;
}

// Preferences in a file of a fresh data folder, so a second scene load reads them back as the
// next start of the game would.
class SettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = fs::temp_directory_path() / ("tl-settings-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    OpenStore();
  }
  void TearDown() override {
    tl::Prefs::SetCurrent(nullptr);
    store.reset();
    fs::remove_all(dataDir);
    tl::Canvas::SetInterfaceScale(1);
    tl::RenderQuality::SetLevel(tl::QualityLevel::High);
    tl::Screen::ResetToDefaults();
  }
  void OpenStore() {
    store.reset();
    store = std::make_unique<tl::PreferenceStore>(dataDir / "prefs.json");
    tl::Prefs::SetCurrent(store.get());
  }
  bool Click(const std::string& row, const char* button) {
    return scene.Click(std::string(kSettingsPanel) + "/Card/" + row + "/" + button);
  }

  GameScene scene;
  fs::path dataDir;
  std::unique_ptr<tl::PreferenceStore> store;
};

TEST_F(SettingsPanelTest, StartsAtTodaysBehaviourAndKeepsEveryChangeAcrossARestart) {
  scene.ctx.StartScene(1);
  scene.ctx.Step();
  ASSERT_TRUE(scene.Click("UI/Safe Area/Menu/Settings Button"));
  scene.ctx.Step();
  ASSERT_TRUE(scene.Active(kSettingsPanel));
  EXPECT_EQ(ValueShown(scene, "Sound"), "ON");
  EXPECT_EQ(ValueShown(scene, "EffectsVolume"), "100 %");
  EXPECT_EQ(ValueShown(scene, "MusicVolume"), "60 %");
  EXPECT_EQ(ValueShown(scene, "FrameRate"), "60 FPS");
  EXPECT_EQ(ValueShown(scene, "JoystickDeadZone"), "15 %");
  EXPECT_EQ(tl::Time::TargetFrameRate(), 60);

  ASSERT_TRUE(Click("EffectsVolume", "Less"));
  ASSERT_TRUE(Click("EffectsVolume", "Less"));
  ASSERT_TRUE(Click("MusicVolume", "More"));
  ASSERT_TRUE(Click("FrameRate", "Less"));
  ASSERT_TRUE(Click("InterfaceScale", "Less"));
  ASSERT_TRUE(Click("JoystickDeadZone", "More"));
  ASSERT_TRUE(Click("Quality", "Less"));
  ASSERT_TRUE(Click("ScreenShake", "Less"));
  EXPECT_EQ(ValueShown(scene, "EffectsVolume"), "80 %");
  EXPECT_EQ(ValueShown(scene, "Quality"), "HIGH");
  EXPECT_EQ(ValueShown(scene, "MusicVolume"), "70 %");
  EXPECT_EQ(tl::AudioListener::Volume(), 1.0f) << "the master volume is the sound switch";
  for (const std::string& group : GameSettings::EffectsGroups())
    EXPECT_NEAR(GroupVolume(group.c_str()), 0.8f, 1e-5f) << group << ": applied at once";
  EXPECT_NEAR(GroupVolume(GameSettings::kMusicGroup), 0.7f, 1e-5f) << "music has its own";
  EXPECT_EQ(tl::Time::TargetFrameRate(), 30);
  ASSERT_TRUE(scene.Click(std::string(kSettingsPanel) + "/Card/Back Button"));
  EXPECT_FALSE(scene.Active(kSettingsPanel));

  OpenStore();  // the game closes and starts again
  tl::Canvas::SetInterfaceScale(1);
  scene.ctx.StartScene(1);
  scene.ctx.Step();
  EXPECT_NEAR(GroupVolume("Effects"), 0.8f, 1e-5f);
  EXPECT_NEAR(GroupVolume(GameSettings::kMusicGroup), 0.7f, 1e-5f);
  EXPECT_EQ(tl::Time::TargetFrameRate(), 30);
  EXPECT_NEAR(tl::Canvas::InterfaceScale(), 0.95f, 1e-5f);
  EXPECT_EQ(tl::RenderQuality::Level(), tl::QualityLevel::High);
  EXPECT_NEAR(GameSettings::ShakeFactor(), 0.9f, 1e-5f);
  ASSERT_NE(tl::FloatingJoystick::Current(), nullptr);
  EXPECT_NEAR(tl::FloatingJoystick::Current()->deadZone, 0.2f, 1e-5f);
  ASSERT_TRUE(scene.Click("UI/Safe Area/Menu/Settings Button"));
  EXPECT_EQ(ValueShown(scene, "FrameRate"), "30 FPS");

  ASSERT_TRUE(Click("Sound", "Less"));
  EXPECT_EQ(tl::AudioListener::Volume(), 0) << "sound off mutes at any volume";
  EXPECT_EQ(tl::Prefs::GetInt("sounds", 1), 0) << "the same key the sound button stores";
}

// A value written by hand or by an older build reads as the nearest one the panel offers; the
// steppers stop at the ends of their lists.
TEST_F(SettingsPanelTest, StoredValuesOutsideTheListReadAsTheNearestAndSteppingStopsAtTheEnds) {
  tl::Prefs::SetInt("frameRate", 144);
  tl::Prefs::SetInt("effectsVolume", -40);
  tl::Prefs::SetInt("interfaceScale", 250);
  EXPECT_EQ(GameSettings::Get(Setting::FrameRate), 60);
  EXPECT_EQ(GameSettings::Get(Setting::EffectsVolume), 0);
  EXPECT_EQ(GameSettings::Get(Setting::InterfaceScale), 100);
  GameSettings::Step(Setting::EffectsVolume, -1);
  EXPECT_EQ(GameSettings::Get(Setting::EffectsVolume), 0);
  GameSettings::Step(Setting::InterfaceScale, 1);
  EXPECT_EQ(GameSettings::Get(Setting::InterfaceScale), 100);
}

// Escape (or the pad's Start) pauses a running level and resumes it; over the settings panel
// it closes the panel first. In the menu it pauses nothing.
TEST_F(SettingsPanelTest, EscapePausesAndResumesAndClosesTheSettingsFirst) {
  KeySave::SetInt(KeySave::level, GameScene::kFirstArena);
  scene.ctx.StartScene(1);
  scene.ctx.Step();
  PauseKeys* keys = scene.Find("Pause Keys")->GetComponent<PauseKeys>();
  keys->Press();
  EXPECT_FALSE(scene.Active("UI/Safe Area/Pause Panel")) << "nothing to pause in the menu";
  UIController::Instance->OnStartClick();
  scene.ctx.Simulate(1);
  keys->Press();
  EXPECT_TRUE(scene.Active("UI/Safe Area/Pause Panel"));
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  ASSERT_TRUE(scene.Click("UI/Safe Area/Pause Panel/Settings Button"));
  keys->Press();
  EXPECT_FALSE(scene.Active(kSettingsPanel));
  EXPECT_TRUE(scene.Active("UI/Safe Area/Pause Panel")) << "the settings closed, still paused";
  keys->Press();
  EXPECT_FALSE(scene.Active("UI/Safe Area/Pause Panel"));
  EXPECT_EQ(tl::Time::TimeScale(), 1);
}

// Quitting from the pause panel ends the level as a loss: its money is banked, the level is
// not won, and the game scene starts again at the menu at full speed.
TEST_F(SettingsPanelTest, QuittingALevelFromThePausePanelBanksItsMoneyAsALoss) {
  scene.ctx.StartScene(1);
  scene.ctx.Step();
  UIController::Instance->OnStartClick();
  scene.ctx.Simulate(1);
  scene.game().SetMoneyCollected(7);
  ASSERT_TRUE(scene.Click("UI/Safe Area/Game Panel/Pause Button"));
  scene.ctx.Step();
  ASSERT_TRUE(scene.Click("UI/Safe Area/Pause Panel/Menu Button"));
  scene.ctx.Step(2);
  EXPECT_EQ(scene.game().GameState(), Game::State::Menu);
  EXPECT_EQ(tl::Prefs::GetInt("coins"), 7);
  EXPECT_EQ(tl::Prefs::GetInt("level"), 0);
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  EXPECT_FALSE(tl::Prefs::HasKey("levelSaveData"));
}

}  // namespace
}  // namespace game
