#pragma once
// Advances the enabled animators once a frame, after navigation (frame phase 5).
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tl {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  static constexpr int kOrder = system_order::kAnimation;

  void Animate(float scaledDelta) override;
  // Called by an animator when it is enabled; it leaves by itself once disabled or destroyed.
  void Add(Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace tl
