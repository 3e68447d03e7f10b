#pragma once
// Frames without a window: a fixed 1/60 s each, as fast as the machine runs them.
namespace tl {

class Engine;

class HeadlessPump {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Runs `frames` frames (-1: until quit). Returns the number run.
  static long Run(Engine& engine, long frames);
};

}  // namespace tl
