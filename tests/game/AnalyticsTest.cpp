/*
 * Plays a level to its loss and checks where the progression events end up. With preferences kept
 * in a file, events are appended as JSON lines in the same folder; with no store set, they stay in
 * the list that LastEvents returns. The fixture gives each test its own folder and store, but the
 * scene member is built before SetUp runs, so it loads before that store becomes current.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Analytics.h"
#include "game/GameScene.h"
#include "game/JsonLinesAnalytics.h"
#include "platform/core/LogCapture.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Preferences kept in a file of a fresh data folder, with the default analytics back end.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart.
    dataDir = fs::temp_directory_path() /
              ("tl-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    store = std::make_unique<tl::PreferenceStore>(dataDir / "prefs.json");
    tl::Prefs::SetCurrent(store.get());
    Analytics::SetBackend(nullptr);
  }
  void TearDown() override {
    // Prefs holds a plain pointer to the store, so it is detached before the store is destroyed.
    tl::Prefs::SetCurrent(nullptr);
    store.reset();
    fs::remove_all(dataDir);
  }

  // Sends level_start and then level_failed; 2.1 s of game time carries play past the two-second
  // wait for the lose panel.
  void PlayAndLose() {
    scene.PressJoystick();
    scene.game().PlayerDie();
    scene.SimulateGameTime(2.1);
  }

  test::GameScene scene{2};
  fs::path dataDir;
  std::unique_ptr<tl::PreferenceStore> store;
  static inline int runs = 0;
};

TEST_F(AnalyticsTest, EachProgressionEventIsOneJsonLineInTheDataFolder) {
  PlayAndLose();
  Analytics::SendEvent("tutorial_1_kill_simple");
  ASSERT_EQ(JsonLinesAnalytics::File(), (dataDir / "analytics.jsonl").string());
  std::vector<std::string> lines = Lines(dataDir / "analytics.jsonl");
  // Two events come from PlayAndLose and one from the direct call. The stored level 2 is reported
  // as level_number 3, because the stored value counts levels won.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("event":"level_start")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("level_number":3)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("time":)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("event":"level_failed")"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("event":"tutorial_1_kill_simple")"), std::string::npos) << lines[2];
}

TEST_F(AnalyticsTest, AFailedWriteIsLoggedOnceAndPlayGoesOn) {
  fs::create_directory(dataDir / "analytics.jsonl");  // nothing can be appended to a folder
  tl::LogCapture log;
  PlayAndLose();
  // Both events of the lost level fail to be written, yet one warning is logged.
  EXPECT_EQ(log.Count(tl::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("analytics: cannot write"));
  EXPECT_TRUE(scene.Active("UI/Safe Area/Lose Panel"));
  ASSERT_GE(Analytics::LastEvents().size(), 2u);
  EXPECT_EQ(Analytics::LastEvents().back().event, "level_failed") << "kept in memory";
}

TEST_F(AnalyticsTest, WithThePreferencesInMemoryEventsStayInMemory) {
  tl::Prefs::SetCurrent(nullptr);
  EXPECT_EQ(JsonLinesAnalytics::File(), "");
  PlayAndLose();
  EXPECT_FALSE(fs::exists(dataDir / "analytics.jsonl"));
  EXPECT_EQ(Analytics::LastEvents().back().event, "level_failed");
  // Ten more events overflow the list. Parts 2 to 9 remain, eight in all, so the oldest entries
  // are dropped first.
  for (int i = 0; i < 10; ++i) Analytics::SendEvent("tutorial_2_build_part_" + std::to_string(i));
  ASSERT_EQ(Analytics::LastEvents().size(), Analytics::kKeptEvents);
  EXPECT_EQ(Analytics::LastEvents().front().event, "tutorial_2_build_part_2");
  EXPECT_EQ(Analytics::LastEvents().back().event, "tutorial_2_build_part_9");
}

}  // namespace
}  // namespace game
