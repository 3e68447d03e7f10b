#include <gtest/gtest.h>

#include "presentation/AutoQuality.h"

namespace game {
namespace {

using tl::QualityLevel;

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
  for (const Case& c : cases)
    EXPECT_EQ(AutoQuality::Next(c.current, c.frameSeconds, c.targetFps), c.next)
        << static_cast<int>(c.current) << " at " << 1 / c.frameSeconds << " fps of "
        << c.targetFps;
}

}  // namespace
}  // namespace game
