#pragma once
// A headless engine for tests: fixed 1/60 s frames, a seeded random generator.
#include <memory>

#include "platform/core/Engine.h"
#include "support/FrameSteps.h"
#include "platform/core/Random.h"

namespace tl::test {

class EngineTestContext {
 public:
  static constexpr float kFrame = kTestFrame;

  explicit EngineTestContext(uint64_t seed = 1) { Random::Seed(seed); }
  Engine& engine() { return engine_; }

  void Step(int frames = 1) { StepFrames(engine_, frames); }
  void Simulate(float seconds) { SimulateSeconds(engine_, seconds); }

 private:
  Engine engine_;
};

}  // namespace tl::test
