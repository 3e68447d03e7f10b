#pragma once
// The game's clocks. Scaled time stops at time scale 0; real time never stops.
#include <cstdint>

namespace tl {

struct TimeState {
  double elapsed = 0;       // scaled game time
  double realElapsed = 0;   // real time since the engine started
  double fixedElapsed = 0;  // physics clock
  float delta = 0;
  float realDelta = 0;
  float fixedDelta = 0.02f;
  float scale = 1;
  float maximumDelta = 1.0f / 3.0f;
  double physicsAccumulator = 0;
  uint64_t frameCount = 0;
  uint64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  int targetFrameRate = -1;
};

class Time {
 public:
  // Inside a physics step these are the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static double Elapsed();
  static double RealElapsed();
  static double FixedElapsed();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool InPhysicsStep();
};

}  // namespace tl
