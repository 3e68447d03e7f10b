/*
 * Advances the registered animators in the order they were added and drops those that are gone or
 * inactive, so an animator needs no call to leave.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace tl {

void AnimationSystem::Add(Animator& animator) {
  animator.lodPhase_ = nextPhase_++;
  animators_.emplace_back(&animator);
}

void AnimationSystem::Animate(float scaledDelta) {
  const TimeState& clock = Engine::Current().Clock();
  float realDelta = std::min(clock.realDelta, clock.maximumDelta);
  bool drawn = Engine::Current().Draws();
  lod.Look(drawn, drawn ? Camera::Main() : nullptr);
  ++frame_;
  // Event handlers may enable animators (they join next frame) or disable them (skipped at once).
  size_t count = animators_.size();
  // Goes by index because Add may reallocate the vector during the loop.
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->IsActiveAndEnabled()) {
      a->Advance(a->unscaledTime ? realDelta : scaledDelta, lod, frame_);
      continue;
    }
    // Clears the mark on the animator as its entry is dropped.
    if (a) a->registered_ = false;
    // Only emptied here and erased after the loop, so the remaining indices stay valid.
    animators_[i].Reset();
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace tl
