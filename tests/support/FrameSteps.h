#pragma once
// Fixed 1/60 s frames for test contexts.
#include "platform/core/Engine.h"

namespace tl::test {

inline constexpr float kTestFrame = 1.0f / 60.0f;

inline void StepFrames(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame(kTestFrame);
}

// Whole frames until at least `seconds` passed (one at the least).
inline void SimulateSeconds(Engine& engine, float seconds) {
  int frames = static_cast<int>(seconds / kTestFrame + 0.5f);
  StepFrames(engine, frames < 1 ? 1 : frames);
}

}  // namespace tl::test
