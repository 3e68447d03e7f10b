#pragma once
// Owns running tweens and drives them from the clocks it is given. Tweens created while it
// updates (from a callback) start with the next update; tweens killed at any time stop at
// once. Callbacks may create, kill and complete tweens, their own included.
#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tl {

class TweenCore;

class TweenManager {
 public:
  template <class T>
  using Getter = std::type_identity_t<std::function<T()>>;
  template <class T>
  using Setter = std::type_identity_t<std::function<void(T)>>;

  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  // Running tweens end silently.
  ~TweenManager();

  // From the getter's value at the start to `end`. T: float, int, Vec3, Quat, Color, named at
  // the call (To<float>) so that a literal 1 never makes an int tween by accident.
  template <class T>
  Tween To(Getter<T> getter, Setter<T> setter, std::type_identity_t<T> end, float duration);
  Tween Jump(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end, float jumpPower, int jumps,
             float duration, Vec3 up = Vec3::Up());
  // T: Vec3 or Quat (the punch and strength are then Euler degrees). Vibrato counts
  // direction changes per second.
  template <class T>
  Tween Punch(Getter<T> getter, Setter<T> setter, Vec3 punch, float duration, int vibrato = 10,
              float elasticity = 1);
  template <class T>
  Tween Shake(Getter<T> getter, Setter<T> setter, float duration, Vec3 strength, int vibrato = 10,
              float randomness = 90);
  // Runs `callback` after `seconds`.
  Tween Delay(float seconds, std::function<void()> callback);
  Sequence NewSequence();

  // Scaled-time tweens move by scaledDelta, real-time ones by realDelta.
  void Update(float scaledDelta, float realDelta);
  void PhysicsStep(float delta);
  // Kills every tween of `target` (and takes its tweens out of sequences). Returns how many.
  int Kill(const void* target, bool complete = false);
  // Top-level tweens that are still running.
  size_t ActiveCount() const;

 private:
  Tween Add(std::shared_ptr<TweenCore> core);
  void Tick(const std::array<double, 3>& deltas);
  void Flush();

  std::vector<std::shared_ptr<TweenCore>> active_;
  std::vector<std::shared_ptr<TweenCore>> pending_;  // created while updating
  size_t ended_ = 0;                                 // tweens seen ended since the last compaction
  int depth_ = 0;
};

}  // namespace tl
