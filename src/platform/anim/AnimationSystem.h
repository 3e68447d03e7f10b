#pragma once
// Advances the enabled animators once a frame, after navigation (frame phase 5).
#include <cstdint>
#include <vector>

#include "platform/anim/PoseLod.h"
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

  // How often characters far away or out of view pose their drawing-only bones.
  PoseLod lod;

 private:
  std::vector<Ref<Animator>> animators_;
  uint64_t frame_ = 0;
  uint32_t nextPhase_ = 0;
};

}  // namespace tl
