/*
 * Checks when values set through the static Prefs calls reach the disk once a
 * PreferenceStoreSystem runs in an Engine. The system owns the store, and the end of a frame,
 * pausing, quitting, Save and destruction each write it out. The tests look at the disk by opening
 * a second store on the same file.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStoreSystem.h"
#include "platform/store/Prefs.h"
#include "platform/store/TestFolder.h"

namespace tl {
namespace {

using test::TestFolder;

class PreferenceStoreSystemTest : public ::testing::Test {
 protected:
  PreferenceStoreSystemTest() {
    engine_.AddSystem(
        std::make_unique<PreferenceStoreSystem>(std::make_unique<PreferenceStore>(File())),
        system_order::kStore);
  }
  std::filesystem::path File() const { return dir_ / "prefs.json"; }
  // Reads through a separate store, so unwritten values stay invisible; -1 means that the key is
  // not on disk.
  int OnDisk(std::string_view key) const { return PreferenceStore(File()).GetInt(key, -1); }

  // Declared before the engine, so it is destroyed after it and the folder still exists for the
  // store's last write.
  TestFolder dir_;
  Engine engine_;
};

TEST_F(PreferenceStoreSystemTest, GameWritesReachTheDiskAtTheEndOfTheFrame) {
  Prefs::SetInt("coins", 10);
  EXPECT_EQ(OnDisk("coins"), -1);
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(OnDisk("coins"), 10);
  Prefs::SetInt("coins", 11);
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(OnDisk("coins"), 11);
}

TEST_F(PreferenceStoreSystemTest, PausingWritesAtOnce) {
  Prefs::SetString("levelSaveData", "{}");
  engine_.SetAppPaused(true);
  EXPECT_EQ(PreferenceStore(File()).GetString("levelSaveData"), "{}");
  Prefs::SetInt("coins", 3);
  engine_.SetAppPaused(false);
  // Resuming does not write; the change made during the pause is still pending.
  EXPECT_EQ(OnDisk("coins"), -1);
}

TEST_F(PreferenceStoreSystemTest, QuittingWritesAtOnce) {
  Prefs::SetInt("level", 4);
  engine_.Quit();
  EXPECT_EQ(OnDisk("level"), 4);
}

TEST_F(PreferenceStoreSystemTest, SaveWritesWithoutWaitingForTheFrame) {
  Prefs::SetInt("merge_tutorial", 1);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(OnDisk("merge_tutorial"), 1);
}

TEST(PreferenceStoreSystemLifetime, PrefsFallsBackToMemoryWhenTheSystemGoes) {
  TestFolder dir;
  {
    Engine engine;
    engine.AddSystem(std::make_unique<PreferenceStoreSystem>(
                         std::make_unique<PreferenceStore>(dir / "prefs.json")),
                     system_order::kStore);
    Prefs::SetInt("coins", 7);
  }
  EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("coins"), 7);
  // An empty path marks a store that lives in memory.
  EXPECT_TRUE(Prefs::Current().File().empty());
}

}  // namespace
}  // namespace tl
