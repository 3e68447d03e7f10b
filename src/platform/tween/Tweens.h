#pragma once
// The game's way to start tweens on the current engine. Every tween belongs to a target or an
// owner: it stops silently when that object is destroyed, so no callback ever reaches a dead
// object, and Kill(target) finds it.
//
//   Tweens::Jump(t, spot, 2, 1, 0.5f).OnComplete([this] { OnDrop(); });
//   Tweens::Scale(t, 1.2f, 1).SetEase(Ease::InBack).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Value<float>(*this, 0, 1, time, [this](float v) { Fly(v); })
//       .SetEase(Ease::Linear).SetUpdate(TweenUpdate::PhysicsStep);
//   Tweens::Kill(t);  // without completing
//
// Positions and rotations are world values unless the name says Local; punches and shakes
// sway local values.
#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tl {

class Transform;
class TweenManager;

// Components with a colour field (images, sprites, ...) or an alpha field (canvas groups).
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& t) {
  requires std::same_as<decltype(t.color), Color>;
};
template <class T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& t) {
  requires std::same_as<decltype(t.alpha), float>;
};

namespace Tweens {

TweenManager& Manager();

Tween Move(Transform& target, Vec3 to, float duration);
Tween LocalMove(Transform& target, Vec3 to, float duration);
Tween Rotate(Transform& target, Quat to, float duration);
Tween Rotate(Transform& target, Vec3 eulerDegrees, float duration);
Tween LocalRotate(Transform& target, Quat to, float duration);
Tween LocalRotate(Transform& target, Vec3 eulerDegrees, float duration);
Tween Scale(Transform& target, Vec3 to, float duration);
Tween Scale(Transform& target, float to, float duration);
// `jumps` hops, each `jumpPower` above the straight line.
Tween Jump(Transform& target, Vec3 to, float jumpPower, int jumps, float duration);
Tween LocalJump(Transform& target, Vec3 to, float jumpPower, int jumps, float duration);

// Vibrato: direction changes per second. Elasticity in [0, 1]: how far a swing goes past rest.
Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchRotation(Transform& target, Vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1);
// Randomness in degrees, 0 to 180: how freely each shake turns from the last.
Tween ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90);
Tween ShakeScale(Transform& target, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90);
Tween ShakeRotation(Transform& target, float duration, Vec3 strengthDegrees, int vibrato = 10,
                    float randomness = 90);

// A colour or alpha reached through accessors, owned by `owner`.
Tween Color(const Object& owner, std::function<tl::Color()> getter,
            std::function<void(tl::Color)> setter, tl::Color to, float duration);
Tween Fade(const Object& owner, std::function<tl::Color()> getter,
           std::function<void(tl::Color)> setter, float alpha, float duration);
Tween Fade(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
           float alpha, float duration);

template <ColorTarget T>
Tween Color(T& target, tl::Color to, float duration) {
  return Color(
      target, [&target] { return target.color; }, [&target](tl::Color c) { target.color = c; }, to,
      duration);
}
template <ColorTarget T>
Tween Fade(T& target, float alpha, float duration) {
  return Fade(
      target, [&target] { return target.color; }, [&target](tl::Color c) { target.color = c; },
      alpha, duration);
}
template <AlphaTarget T>
Tween Fade(T& target, float alpha, float duration) {
  return Fade(
      target, [&target] { return target.alpha; }, [&target](float a) { target.alpha = a; }, alpha,
      duration);
}

// A plain value from `from` to `to`, handed to `onUpdate` at every step. T: float, int, Vec3,
// Color; named at the call (Value<float>) so that 0 and 1 never make an int tween by accident.
template <class T>
Tween Value(const Object& owner, std::type_identity_t<T> from, std::type_identity_t<T> to,
            float duration, std::function<void(T)> onUpdate);
// Runs `callback` after `seconds`.
Tween Delay(const Object& owner, float seconds, std::function<void()> callback);
Sequence NewSequence(const Object& owner);

// Kills the tweens made on `target` (and takes them out of sequences); `complete` first plays
// them to their end. Returns how many.
int Kill(const Transform& target, bool complete = false);
int Kill(const Object& target, bool complete = false);

}  // namespace Tweens
}  // namespace tl
