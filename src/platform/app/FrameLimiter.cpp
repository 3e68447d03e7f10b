/*
 * Paces frames with two separate times: deadline_ is the planned cadence, and frameStart_ is when
 * the last frame really began. WaitForNextFrame moves the first forward and waits for it, then
 * measures the frame's length from the second.
 */
#include "platform/app/FrameLimiter.h"

#include <thread>

namespace tl {
namespace {
// Sleeps may wake this late; the rest of the wait is spun.
constexpr auto kSpinMargin = std::chrono::microseconds(1500);
}  // namespace

float FrameLimiter::WaitForNextFrame(int framesPerSecond) {
  // Without a limit the deadline stands still; NextDeadline brings it up to date if a limit
  // returns later.
  if (framesPerSecond > 0) WaitUntil(NextDeadline(Clock::now(), framesPerSecond));
  return BeginFrame(Clock::now());
}

FrameLimiter::Clock::time_point FrameLimiter::NextDeadline(Clock::time_point now,
                                                           int framesPerSecond) {
  // The rate must be above zero here, which WaitForNextFrame checks before calling.
  auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / framesPerSecond));
  // Steps from the old deadline, not from now: with a 20 ms period and a deadline of 100, a frame
  // at 103 is followed by one at 120, not 123.
  deadline_ += period;
  // With the deadline now at 120, a frame at 135 keeps it, but one at 145 is 25 ms behind and
  // restarts the cadence from 145.
  if (now - deadline_ > period) deadline_ = now;
  return deadline_;
}

float FrameLimiter::BeginFrame(Clock::time_point now) {
  float seconds = std::chrono::duration<float>(now - frameStart_).count();
  frameStart_ = now;
  return seconds;
}

void FrameLimiter::WaitUntil(Clock::time_point deadline) {
  auto now = Clock::now();
  if (deadline - now > kSpinMargin) std::this_thread::sleep_for(deadline - now - kSpinMargin);
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace tl
