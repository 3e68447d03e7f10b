/*
 * Checks how the first window size is chosen: a size from the command line beats a remembered one,
 * which beats the default, and the winner is then fitted to the display.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/app/AppOptions.h"
#include "platform/app/Window.h"

namespace tl {
namespace {

TEST(WindowSizeTest, CommandLineThenRememberedThenDefaultFittedIntoTheDisplay) {
  struct Case {
    const char* name;
    std::optional<WindowSize> given, remembered;
    WindowSize room, expected;
  };
  const WindowSize noRoom{};
  // Fitting scales both sides alike: 1080x1920 in a height of 1040 shrinks by 1040/1920, giving a
  // width of 585. A room of 0x0 means no fitting at all.
  const Case cases[] = {
      {"default", {}, {}, {1920, 1080}, {540, 960}},
      {"remembered", {}, WindowSize{600, 1000}, {1920, 1080}, {600, 1000}},
      {"given wins", WindowSize{400, 700}, WindowSize{600, 1000}, {1920, 1080}, {400, 700}},
      {"too tall keeps its shape", {}, WindowSize{1080, 1920}, {1920, 1040}, {585, 1040}},
      {"too wide keeps its shape", WindowSize{2000, 1000}, {}, {1000, 1000}, {1000, 500}},
      {"below the minimum", {}, WindowSize{20, 30}, {1920, 1080}, Window::kMinimumSize},
      {"no display to fit", WindowSize{1080, 1920}, {}, noRoom, {1080, 1920}},
  };
  for (const Case& c : cases) {
    AppOptions options;
    if (c.given) {
      options.windowWidth = c.given->width;
      options.windowHeight = c.given->height;
      // The flag, not the numbers, marks the size as given.
      options.windowSizeGiven = true;
    }
    WindowSize size = Window::InitialSize(options, c.remembered, c.room);
    EXPECT_EQ(size.width, c.expected.width) << c.name;
    EXPECT_EQ(size.height, c.expected.height) << c.name;
  }
}

}  // namespace
}  // namespace tl
