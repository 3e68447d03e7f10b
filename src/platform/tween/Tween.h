#pragma once
// Handles to tweens. Copies share one tween; the handle does not keep it alive. Once the tween
// has ended (completed, killed, its target destroyed) every call does nothing and IsActive()
// reads false, so a handle can be kept in a field and used at any time.
//
//   Tweens::Scale(transform, Vec3::One(), 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
//
// Settings take effect before the tween starts (after its delay). A tween placed in a sequence
// is driven by it: Pause and Play do nothing on it; Kill takes it out of the sequence.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenOptions.h"

namespace tl {

class Object;
class Transform;
class TweenCore;
class Tween;
class Sequence;

template <class Self>
class BasicTween {
 public:
  using Callback = std::function<void()>;

  Self& SetEase(Ease ease);
  Self& SetDelay(float seconds);
  // loops < 0 repeats until killed.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an amount added to the start value.
  Self& SetRelative(bool relative = true);
  // Plays from the given value to the current one; the target jumps to the given value now.
  Self& From();
  Self& SetUpdate(TweenUpdate update);
  // Ties the tween to an object: Kill(target) finds it, and it stops silently when the object
  // is destroyed.
  Self& SetTarget(const Object& target);
  Self& SetTarget(const Transform& target);

  Self& OnStart(Callback callback);     // once, when the delay is over
  Self& OnUpdate(Callback callback);    // after every step
  Self& OnComplete(Callback callback);  // when it reaches its end
  Self& OnKill(Callback callback);      // when it ends, completed or killed

  // `complete` first plays it to its end (an endless tween to the end of its current loop).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;

 protected:
  BasicTween() = default;
  explicit BasicTween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<TweenCore> Lock() const { return core_.lock(); }

 private:
  friend class Tween;
  template <class F>
  Self& With(F&& apply);

  std::weak_ptr<TweenCore> core_;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenCore> core) : BasicTween(std::move(core)) {}
  // A sequence is a tween too: it can be kept as one and placed in another sequence.
  Tween(const Sequence& sequence);

 private:
  friend class Sequence;
};

extern template class BasicTween<Tween>;
extern template class BasicTween<Sequence>;

}  // namespace tl
