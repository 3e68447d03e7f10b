/*
 * Checks that the static Prefs calls keep their values in memory while no store is current, and go
 * to a PreferenceStore once SetCurrent names one. That state is shared by the whole process, so
 * the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"

namespace tl {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() { Prefs::DeleteAll(); }
  ~PrefsTest() override { Prefs::SetCurrent(nullptr); }
};

TEST_F(PrefsTest, WithoutAStoreValuesLiveInMemory) {
  Prefs::SetInt("coins", 3);
  Prefs::SetString("merge_itemsData", "0,1,-1");
  EXPECT_EQ(Prefs::GetInt("coins"), 3);
  EXPECT_EQ(Prefs::GetString("merge_itemsData"), "0,1,-1");
  EXPECT_EQ(Prefs::GetInt("sounds", 1), 1);
  EXPECT_TRUE(Prefs::Save());
  Prefs::DeleteKey("coins");
  EXPECT_FALSE(Prefs::HasKey("coins"));
  EXPECT_TRUE(Prefs::HasKey("merge_itemsData"));
}

TEST_F(PrefsTest, TheCurrentStoreGetsEveryCall) {
  PreferenceStore store;
  Prefs::SetCurrent(&store);
  Prefs::SetInt("level", 2);
  EXPECT_EQ(store.GetInt("level"), 2);
  Prefs::SetCurrent(nullptr);
  EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(PrefsTest, ADestroyedStoreIsNeverReached) {
  {
    // The inner scope destroys the store while it is still current, so the calls after it must
    // work on memory alone.
    PreferenceStore store;
    Prefs::SetCurrent(&store);
    Prefs::SetInt("level", 2);
  }
  EXPECT_FALSE(Prefs::HasKey("level"));
  Prefs::SetInt("level", 5);
  EXPECT_EQ(Prefs::GetInt("level"), 5);
}

}  // namespace
}  // namespace tl
