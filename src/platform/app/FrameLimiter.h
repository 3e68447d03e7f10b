#pragma once
// Holds the windowed frame loop to a target rate. It sleeps for most of the wait and spins the
// last stretch, since a sleep can overshoot by a millisecond or more. Frames are scheduled on
// an even cadence from a steady clock, so sleep overshoot does not add up into a slower rate.
#include <chrono>

namespace tl {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  FrameLimiter() : FrameLimiter(Clock::now()) {}
  explicit FrameLimiter(Clock::time_point start) : frameStart_(start), deadline_(start) {}

  // Waits until the next frame is due (at once when framesPerSecond <= 0) and returns the real
  // seconds since the previous frame began.
  float WaitForNextFrame(int framesPerSecond);

  // The scheduling without the waiting: when the frame after the one at `now` is due. A frame
  // more than one period late starts a fresh cadence instead of rushing to catch up.
  Clock::time_point NextDeadline(Clock::time_point now, int framesPerSecond);
  // Marks the start of a frame and returns the seconds since the previous one.
  float BeginFrame(Clock::time_point now);

 private:
  static void WaitUntil(Clock::time_point deadline);

  Clock::time_point frameStart_;
  Clock::time_point deadline_;
};

}  // namespace tl
