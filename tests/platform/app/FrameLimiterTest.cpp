#include <gtest/gtest.h>

#include "platform/app/FrameLimiter.h"

namespace tl {
namespace {

using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr Clock::time_point kStart{};

// Whole microseconds after the start, so that rounding of the period never hides a drift.
long long Micros(Clock::time_point t) {
  return std::chrono::duration_cast<microseconds>(t - kStart).count();
}

TEST(FrameLimiterTest, DeadlinesKeepAnEvenCadenceWhateverTheFramesCost) {
  FrameLimiter limiter(kStart);
  // Frames that finish early, late within the period, and on time all keep the 60 Hz cadence.
  const long long workMicros[] = {2000, 15000, 16000, 500, 16600};
  for (int frame = 1; frame <= 5; ++frame) {
    Clock::time_point previous = kStart + microseconds(16667 * (frame - 1));
    Clock::time_point deadline =
        limiter.NextDeadline(previous + microseconds(workMicros[frame - 1]), 60);
    EXPECT_NEAR(Micros(deadline), 16667 * frame, 2) << "frame " << frame;
  }
}

TEST(FrameLimiterTest, AFrameOverAPeriodLateStartsAFreshCadenceInsteadOfRushing) {
  FrameLimiter limiter(kStart);
  limiter.NextDeadline(kStart, 60);
  Clock::time_point stalled = kStart + milliseconds(250);
  EXPECT_EQ(limiter.NextDeadline(stalled, 60), stalled) << "no wait after a stall";
  EXPECT_NEAR(Micros(limiter.NextDeadline(stalled + milliseconds(3), 60)), 250000 + 16667, 2);
  // Slightly late (under one period) is made up on the next frame, keeping the cadence.
  Clock::time_point late = kStart + microseconds(250000 + 16667 + 20000);
  EXPECT_NEAR(Micros(limiter.NextDeadline(late, 60)), 250000 + 2 * 16667, 2);
}

TEST(FrameLimiterTest, ARateChangeTakesEffectOnTheNextFrame) {
  FrameLimiter limiter(kStart);
  EXPECT_NEAR(Micros(limiter.NextDeadline(kStart, 60)), 16667, 2);
  EXPECT_NEAR(Micros(limiter.NextDeadline(kStart + milliseconds(17), 30)), 16667 + 33333, 2);
}

TEST(FrameLimiterTest, FrameTimeIsMeasuredBetweenFrameStarts) {
  FrameLimiter limiter(kStart);
  EXPECT_FLOAT_EQ(limiter.BeginFrame(kStart + milliseconds(20)), 0.020f);
  EXPECT_FLOAT_EQ(limiter.BeginFrame(kStart + milliseconds(53)), 0.033f);
}

}  // namespace
}  // namespace tl
