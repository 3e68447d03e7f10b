/*
 * Covers the normal behaviour of PreferenceStore: typed reads with defaults, change tracking, and
 * the main and backup files. Setters change memory and mark the store dirty if a value really
 * differs; Flush, or the destructor, then writes the file and keeps the former one as the backup.
 * Tests that reload therefore either flush first or let the store go out of scope.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/store/PreferenceStore.h"
#include "platform/store/TestFolder.h"

namespace tl {
namespace {

using test::TestFolder;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  TestFolder dir_;
  // Initialised from dir_, so it must stay declared after it.
  std::filesystem::path file_ = dir_ / "prefs.json";
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReload) {
  {
    PreferenceStore store(file_);
    store.SetInt("coins", 120);
    store.SetInt("negative", -7);
    // The value is itself JSON with quotes and backslashes, so it comes back intact only if the
    // writer escapes it and the reader undoes that.
    store.SetString("levelSaveData", R"({"hp": 3, "name": "a \"quoted\" word"})");
    store.SetString("unicode", "r\xc3\xa9sum\xc3\xa9");
    store.SetString("empty", "");
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore reloaded(file_);
  EXPECT_EQ(reloaded.GetInt("coins"), 120);
  EXPECT_EQ(reloaded.GetInt("negative"), -7);
  EXPECT_EQ(reloaded.GetString("levelSaveData"), R"({"hp": 3, "name": "a \"quoted\" word"})");
  EXPECT_EQ(reloaded.GetString("unicode"), "r\xc3\xa9sum\xc3\xa9");
  // An empty string is a stored value, not a missing key.
  EXPECT_TRUE(reloaded.HasKey("empty"));
  EXPECT_FALSE(reloaded.Dirty());
}

TEST_F(PreferenceStoreTest, IntegerLimitsRoundTrip) {
  {
    PreferenceStore store(file_);
    store.SetInt("max", std::numeric_limits<int>::max());
    // No Flush here: the destructor writes the values at the end of the scope.
    store.SetInt("min", std::numeric_limits<int>::min());
  }
  PreferenceStore reloaded(file_);
  EXPECT_EQ(reloaded.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<int>::min());
}

TEST_F(PreferenceStoreTest, UnwrittenKeysReadAsTheCallersDefault) {
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("sounds"), 0);
  EXPECT_EQ(store.GetInt("sounds", 1), 1);
  EXPECT_EQ(store.GetString("merge_itemsData"), "");
  EXPECT_EQ(store.GetString("merge_itemsData", "-1,-1"), "-1,-1");
  // Reading with a default does not create the key.
  EXPECT_FALSE(store.HasKey("sounds"));
}

TEST_F(PreferenceStoreTest, AKeyOfTheOtherTypeReadsAsTheDefault) {
  PreferenceStore store(file_);
  store.SetString("name", "12");
  store.SetInt("count", 5);
  // The string "12" is not converted to a number; a type mismatch gives the default, although
  // HasKey still reports the key.
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_TRUE(store.HasKey("name"));

  store.SetInt("name", 3);
  EXPECT_EQ(store.GetInt("name"), 3);
  // A key holds one value of one type, so setting an int replaced the string.
  EXPECT_EQ(store.GetString("name", "gone"), "gone");
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedOnDisk) {
  {
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Flush();
    // The backup written on closing still holds "a" from the earlier flush, so the next load must
    // not merge it back in.
    store.DeleteKey("a");
    EXPECT_TRUE(store.Dirty());
  }
  {
    PreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
  }
  PreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  PreferenceStore store(file_);
  store.SetInt("level", 2);
  store.SetString("skin", "red");
  ASSERT_TRUE(store.Flush());
  // Setting an equal value or deleting an absent key is no change, so it must not cause another
  // write.
  store.SetInt("level", 2);
  store.SetString("skin", "red");
  store.DeleteKey("missing");
  EXPECT_FALSE(store.Dirty());
  store.SetInt("level", 3);
  EXPECT_TRUE(store.Dirty());
}

TEST_F(PreferenceStoreTest, NothingReachesTheDiskBeforeAFlush) {
  PreferenceStore store(file_);
  store.SetInt("coins", 1);
  EXPECT_FALSE(std::filesystem::exists(file_));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(file_).GetInt("coins"), 1);
}

TEST_F(PreferenceStoreTest, TheBackupHoldsThePreviousGeneration) {
  PreferenceStore store(file_);
  store.SetInt("coins", 1);
  store.Flush();
  // The first flush has no earlier file to keep.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.bak"));
  std::string first = dir_.Read("prefs.json");
  store.SetInt("coins", 2);
  store.Flush();
  // The backup matches the former main file byte for byte, not just in its values.
  EXPECT_EQ(dir_.Read("prefs.json.bak"), first);
  store.SetInt("coins", 3);
  store.Flush();
  // After the third flush the main file holds 3 and the backup 2; the generation with 1 is gone.
  EXPECT_EQ(PreferenceStore(dir_ / "prefs.json.bak").GetInt("coins"), 2);
  // Also shows that no temporary or set-aside file is left behind.
  EXPECT_EQ(dir_.NamesStartingWith("prefs"),
            (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PreferenceStoreTest, AReopenedStoreBacksUpTheFileItLoaded) {
  {
    PreferenceStore store(file_);
    store.SetInt("coins", 10);
  }
  PreferenceStore store(file_);
  store.SetInt("coins", 11);
  store.Flush();
  // The first flush after reopening already backs up the file from the previous session.
  EXPECT_EQ(PreferenceStore(dir_ / "prefs.json.bak").GetInt("coins"), 10);
}

TEST(MemoryPreferenceStore, KeepsValuesAndWritesNothing) {
  PreferenceStore store;
  store.SetInt("coins", 4);
  // With no file to write, Flush still succeeds and clears the dirty flag, so callers need no
  // special case.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(store.GetInt("coins"), 4);
  EXPECT_TRUE(store.File().empty());
}

}  // namespace
}  // namespace tl
