#pragma once
// Drives the engine's tweens: physics-step tweens inside each physics step, scaled and
// real-time tweens in the frame's update phase.
#include "platform/core/EngineSystem.h"
#include "platform/tween/TweenManager.h"

namespace tl {

class Engine;

class TweenSystem final : public EngineSystem {
 public:
  // The engine's tween system; installed at system_order::kTween on first use.
  static TweenSystem& Of(Engine& engine);

  TweenManager& Manager() { return manager_; }
  void PhysicsStep(float fixedDelta) override { manager_.PhysicsStep(fixedDelta); }
  void Update(float scaledDelta, float realDelta) override {
    manager_.Update(scaledDelta, realDelta);
  }

 private:
  TweenManager manager_;
};

}  // namespace tl
