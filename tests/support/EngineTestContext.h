#pragma once
// A headless engine for tests: fixed 1/60 s frames, a seeded random generator.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace tl::test {

class EngineTestContext {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit EngineTestContext(uint64_t seed = 1) { Random::Seed(seed); }
  Engine& engine() { return engine_; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kFrame);
  }
  // Steps whole frames until at least `seconds` of real time passed.
  void Simulate(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Step(frames < 1 ? 1 : frames);
  }

 private:
  Engine engine_;
};

}  // namespace tl::test
