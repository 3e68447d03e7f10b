/*
 * Answers clock questions from the TimeState of the current engine, so an engine must exist, and
 * inside a physics step the delta and elapsed getters switch to the physics clock.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace tl {
namespace {
TimeState& Clock() { return Engine::Current().Clock(); }
}  // namespace

float Time::DeltaTime() { return Clock().inPhysicsStep ? Clock().fixedDelta : Clock().delta; }
float Time::UnscaledDeltaTime() {
  return Clock().inPhysicsStep ? Clock().fixedDelta : Clock().realDelta;
}
float Time::FixedDeltaTime() { return Clock().fixedDelta; }
// Zero, negative or NaN input falls back to 0.02, which keeps the step positive.
void Time::SetFixedDeltaTime(float seconds) { Clock().fixedDelta = seconds > 0 ? seconds : 0.02f; }
// RealElapsed has no such switch and reads the same clock inside a step.
double Time::Elapsed() { return Clock().inPhysicsStep ? Clock().fixedElapsed : Clock().elapsed; }
double Time::RealElapsed() { return Clock().realElapsed; }
double Time::FixedElapsed() { return Clock().fixedElapsed; }
float Time::TimeScale() { return Clock().scale; }
void Time::SetTimeScale(float scale) { Clock().scale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return Clock().frameCount; }
int Time::TargetFrameRate() { return Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Clock().targetFrameRate = framesPerSecond; }
bool Time::InPhysicsStep() { return Clock().inPhysicsStep; }

}  // namespace tl
