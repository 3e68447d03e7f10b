/*
 * Forwards handle calls to a tween core held by weak reference. Changes pass through With, which
 * skips an expired or killed core and still returns the handle, so a chain of settings goes on
 * harmlessly. The two queries lock the core themselves because they return a value rather than the
 * handle.
 */
#include "platform/tween/Tween.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenCore.h"

namespace tl {

// The new handle watches the same core as the sequence, so both control one timeline.
Tween::Tween(const Sequence& sequence) : BasicTween(sequence.core_) {}

template <class Self>
template <class F>
Self& BasicTween<Self>::With(F&& apply) {
  // The locked pointer keeps the core alive while apply runs, even if a callback makes its owner
  // let go of it.
  if (std::shared_ptr<TweenCore> core = core_.lock(); core && !core->Killed()) apply(*core);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
  return With([&](TweenCore& c) { c.SetEase(ease); });
}
template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
  return With([&](TweenCore& c) { c.SetDelay(seconds); });
}
template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
  return With([&](TweenCore& c) { c.SetLoops(loops, type); });
}
template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
  return With([&](TweenCore& c) { c.SetRelative(relative); });
}
template <class Self>
Self& BasicTween<Self>::From() {
  // MakeFrom is virtual: a core that doesn't override it just logs a warning.
  return With([](TweenCore& c) { c.MakeFrom(); });
}
template <class Self>
Self& BasicTween<Self>::SetUpdate(TweenUpdate update) {
  return With([&](TweenCore& c) { c.SetUpdate(update); });
}
template <class Self>
Self& BasicTween<Self>::SetTarget(const Object& target) {
  return With([&](TweenCore& c) { c.SetTarget(&target, target.Life()); });
}
template <class Self>
Self& BasicTween<Self>::SetTarget(const Transform& target) {
  // The key is the transform's own address, but the life token is that of its object. A later
  // SetTarget replaces both.
  return With([&](TweenCore& c) { c.SetTarget(&target, target.GetObject().Life()); });
}

template <class Self>
Self& BasicTween<Self>::OnStart(Callback callback) {
  return With([&](TweenCore& c) { c.onStart = std::move(callback); });
}
template <class Self>
Self& BasicTween<Self>::OnUpdate(Callback callback) {
  return With([&](TweenCore& c) { c.onUpdate = std::move(callback); });
}
template <class Self>
Self& BasicTween<Self>::OnComplete(Callback callback) {
  return With([&](TweenCore& c) { c.onComplete = std::move(callback); });
}
template <class Self>
Self& BasicTween<Self>::OnKill(Callback callback) {
  return With([&](TweenCore& c) { c.onKill = std::move(callback); });
}

template <class Self>
void BasicTween<Self>::Kill(bool complete) {
  With([&](TweenCore& c) { c.Kill(complete); });
}
template <class Self>
void BasicTween<Self>::Pause() {
  With([](TweenCore& c) {
    // A nested core ignores its own paused flag and asks its parent whether it plays, so the flag
    // is left alone here.
    if (!c.IsNested()) c.SetPaused(true);
  });
}
template <class Self>
void BasicTween<Self>::Play() {
  With([](TweenCore& c) {
    if (!c.IsNested()) c.SetPaused(false);
  });
}
template <class Self>
bool BasicTween<Self>::IsActive() const {
  std::shared_ptr<TweenCore> core = core_.lock();
  // This also turns false as soon as the target dies, before any update has dropped the core.
  return core && core->IsActive();
}
template <class Self>
bool BasicTween<Self>::IsPlaying() const {
  std::shared_ptr<TweenCore> core = core_.lock();
  return core && core->IsPlaying();
}

// The member templates are defined only in this file, and the header declares these two
// instantiations extern, so they must be emitted here.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

}  // namespace tl
