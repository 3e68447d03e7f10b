#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/QualityGovernor.h"

namespace game {
namespace {

using tl::QualityLevel;
using Window = QualityGovernor::Window;

char Letter(QualityLevel level) {
  return level == QualityLevel::Low ? 'L' : level == QualityLevel::Medium ? 'M' : 'H';
}

// Frames clearly over the target's time step the drawing down one level at a time; frames that
// keep up (or only just miss, as a hitch does) keep it.
TEST(AutoQualityTest, StepsDownOneLevelWhileFramesTakeClearlyTooLong) {
  struct Case {
    QualityLevel current;
    float frameSeconds;
    int targetFps;
    QualityLevel next;
  };
  const Case cases[] = {
      {QualityLevel::High, 1 / 60.0f, 60, QualityLevel::High},
      {QualityLevel::High, 1 / 50.0f, 60, QualityLevel::High},
      {QualityLevel::High, 1 / 15.0f, 60, QualityLevel::Medium},
      {QualityLevel::Medium, 1 / 15.0f, 60, QualityLevel::Low},
      {QualityLevel::Low, 1 / 5.0f, 60, QualityLevel::Low},
      {QualityLevel::High, 1 / 28.0f, 30, QualityLevel::High},
      {QualityLevel::High, 1 / 20.0f, 30, QualityLevel::Medium},
  };
  for (const Case& c : cases) {
    QualityGovernor governor(c.current);
    EXPECT_EQ(governor.Observe({c.frameSeconds}, c.targetFps), c.next)
        << Letter(c.current) << " at " << 1 / c.frameSeconds << " fps of " << c.targetFps;
  }
}

// Sequences of windows at 60 fps (a frame of 16.7 ms) and the level after each, as letters.
// Up needs three windows in a row whose work leaves room; a step up taken back at once makes
// the next one wait twice as long, so the edge of a machine's power does not flicker.
TEST(AutoQualityTest, StepsBackUpOnlyAfterLastingRoomAndSettlesOnTheEdge) {
  const Window kept{1 / 60.0f, 0.014f};  // keeps up, but with no room for more
  const Window slow{1 / 30.0f, 0.033f};
  const Window room{1 / 60.0f, 0.006f};  // a fast frame waiting on the limiter
  const Window headless{1 / 60.0f};      // no work measured
  struct Case {
    const char* name;
    QualityLevel start;
    std::vector<Window> windows;
    std::string levels;
  };
  const Case cases[] = {
      {"room for three windows steps up, one level at a time",
       QualityLevel::Low, {room, room, room, room, room, room}, "LLMMMH"},
      {"a window without room starts the count again",
       QualityLevel::Medium, {room, room, kept, room, room, room}, "MMMMMH"},
      {"a hitch between fast windows breaks the run and steps down",
       QualityLevel::Medium, {room, room, slow, room, room, room}, "MMLLLM"},
      {"never above high", QualityLevel::High, {room, room, room, room}, "HHHH"},
      {"nothing measured never steps up", QualityLevel::Low, {headless, headless, headless,
       headless}, "LLLL"},
      {"a step up taken back doubles the wait: six windows, then twelve",
       QualityLevel::Medium,
       {room, room, room, slow,                        // up, and straight back down
        room, room, room, room, room, room, slow,      // six to go up, and back again
        room, room, room, room, room, room, room, room, room, room, room, room},
       "MMHM" "MMMMMHM" "MMMMMMMMMMMH"},
      {"a step down long after a step up is no regret: the wait stays three",
       QualityLevel::Medium,
       {room, room, room, kept, kept, kept, kept, slow, room, room, room},
       "MMHHHHHMMMH"},
  };
  for (const Case& c : cases) {
    QualityGovernor governor(c.start);
    std::string levels;
    for (const Window& w : c.windows) levels += Letter(governor.Observe(w, 60));
    EXPECT_EQ(levels, c.levels) << c.name;
  }
}

// The player (or a launch) setting the level by hand is where the governor goes on from.
TEST(AutoQualityTest, FollowsALevelSetElsewhere) {
  QualityGovernor governor(QualityLevel::High);
  governor.Observe({1 / 60.0f, 0.006f}, 60);
  governor.Follow(QualityLevel::Low);
  const Window room{1 / 60.0f, 0.006f};
  std::string levels;
  for (int i = 0; i < 3; ++i) levels += Letter(governor.Observe(room, 60));
  EXPECT_EQ(levels, "LLM") << "the run of fast windows starts again at the new level";
}

}  // namespace
}  // namespace game
