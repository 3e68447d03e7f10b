/*
 * Checks the size, safe area and change counter that Screen keeps as static state, which is why
 * the fixture's destructor restores the defaults.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"

namespace tl {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  ~ScreenTest() override { Screen::ResetToDefaults(); }
};

TEST_F(ScreenTest, HeadlessDefaultIsAPortraitPhoneWithAFullSafeArea) {
  Screen::ResetToDefaults();
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
}

TEST_F(ScreenTest, SafeAreaIsClippedToTheScreenAndResetByANewSize) {
  Screen::SetSize(1080, 2400);
  uint32_t before = Screen::Version();
  // Overhangs the left and right edges, so -10 becomes 0 and 1200 becomes 1080, while the vertical
  // values fit into 2400 and stay.
  Screen::SetSafeArea({-10, 90, 1200, 2220});
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 90, 1080, 2220));
  EXPECT_NE(Screen::Version(), before);
  Screen::SetSize(2400, 1080);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2400, 1080));
}

}  // namespace
}  // namespace tl
