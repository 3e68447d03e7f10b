/*
 * Starts tweens on transforms and on values that belong to an object. A transform call wraps one
 * property in a getter and setter pair, passes it to the current engine's TweenManager through one
 * of the helpers ending in On, and ties the result to the transform. The other calls take the
 * caller's own functions and an owner. That tie is what lets Kill find a tween, and what stops it
 * when the target is destroyed.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSystem.h"

namespace tl::Tweens {
namespace {

// Accessors of one transform value, for the generic tweens.
struct Channel {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
};
// Rotations keep their own type so that they blend as quaternions, and so that PunchOn and ShakeOn
// can tell them from vectors.
struct RotationChannel {
  std::function<Quat()> get;
  std::function<void(Quat)> set;
};

// The lambdas in these channels hold the transform by reference and are valid only as long as it
// exists. The helpers below therefore set it as the tween's target: the core checks the life token
// before it renders a step.
Channel WorldPosition(Transform& t) {
  return {[&t] { return t.Position(); }, [&t](Vec3 v) { t.SetPosition(v); }};
}
Channel LocalPosition(Transform& t) {
  return {[&t] { return t.LocalPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }};
}
Channel LocalScale(Transform& t) {
  return {[&t] { return t.LocalScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }};
}
RotationChannel WorldRotation(Transform& t) {
  return {[&t] { return t.Rotation(); }, [&t](Quat q) { t.SetRotation(q); }};
}
RotationChannel LocalRotation(Transform& t) {
  return {[&t] { return t.LocalRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }};
}

// Serves any Vec3 channel, scale as well as position.
Tween MoveOn(Transform& target, Channel c, Vec3 to, float duration) {
  return Manager().To<Vec3>(std::move(c.get), std::move(c.set), to, duration).SetTarget(target);
}
Tween TurnOn(Transform& target, RotationChannel c, Quat to, float duration) {
  return Manager().To<Quat>(std::move(c.get), std::move(c.set), to, duration).SetTarget(target);
}
// The up direction stays at the manager's default, Vec3::Up(), for world and local jumps alike.
Tween JumpOn(Transform& target, Channel c, Vec3 to, float power, int jumps, float duration) {
  return Manager()
      .Jump(std::move(c.get), std::move(c.set), to, power, jumps, duration)
      .SetTarget(target);
}
// T comes from what the getter returns, without calling it: Vec3 for position and scale, Quat for
// rotation. Those are the two types the manager instantiates Punch for.
template <class C>
Tween PunchOn(Transform& target, C c, Vec3 punch, float duration, int vibrato, float elasticity) {
  using T = decltype(c.get());
  return Manager()
      .Punch<T>(std::move(c.get), std::move(c.set), punch, duration, vibrato, elasticity)
      .SetTarget(target);
}
// Deduces T as PunchOn does. Duration comes before strength here, whereas a punch takes its vector
// first.
template <class C>
Tween ShakeOn(Transform& target, C c, float duration, Vec3 strength, int vibrato,
              float randomness) {
  using T = decltype(c.get());
  return Manager()
      .Shake<T>(std::move(c.get), std::move(c.set), duration, strength, vibrato, randomness)
      .SetTarget(target);
}

}  // namespace

// Looked up on every call rather than cached, so it follows whichever engine is current. The tween
// system is installed on first use.
TweenManager& Manager() { return TweenSystem::Of(Engine::Current()).Manager(); }

Tween Move(Transform& target, Vec3 to, float duration) {
  return MoveOn(target, WorldPosition(target), to, duration);
}
Tween LocalMove(Transform& target, Vec3 to, float duration) {
  return MoveOn(target, LocalPosition(target), to, duration);
}
Tween Rotate(Transform& target, Quat to, float duration) {
  return TurnOn(target, WorldRotation(target), to, duration);
}
// The angles become a quaternion, which can't hold whole turns, and blending takes the shortest
// arc. From no rotation, 270 degrees about one axis turns 90 the other way, and 360 doesn't move
// at all.
Tween Rotate(Transform& target, Vec3 eulerDegrees, float duration) {
  return Rotate(target, Quat::Euler(eulerDegrees), duration);
}
Tween LocalRotate(Transform& target, Quat to, float duration) {
  return TurnOn(target, LocalRotation(target), to, duration);
}
// Goes through a quaternion as well, so a single tween covers at most half a turn.
Tween LocalRotate(Transform& target, Vec3 eulerDegrees, float duration) {
  return LocalRotate(target, Quat::Euler(eulerDegrees), duration);
}
Tween Scale(Transform& target, Vec3 to, float duration) {
  return MoveOn(target, LocalScale(target), to, duration);
}
// Uniform scale: 2 becomes {2, 2, 2}.
Tween Scale(Transform& target, float to, float duration) {
  return Scale(target, Vec3{to, to, to}, duration);
}
Tween Jump(Transform& target, Vec3 to, float jumpPower, int jumps, float duration) {
  return JumpOn(target, WorldPosition(target), to, jumpPower, jumps, duration);
}
Tween LocalJump(Transform& target, Vec3 to, float jumpPower, int jumps, float duration) {
  return JumpOn(target, LocalPosition(target), to, jumpPower, jumps, duration);
}

// Punches and shakes work on local values, so the motion goes along with a parent that moves in
// the meantime.
Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
  return PunchOn(target, LocalPosition(target), punch, duration, vibrato, elasticity);
}
// The punch is added to the scale, not multiplied: an offset of 0.2 on a scale of 1 shows 1.2.
Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
  return PunchOn(target, LocalScale(target), punch, duration, vibrato, elasticity);
}
// The offset is multiplied on the right of the start rotation, so the degrees apply about the
// transform's own axes.
Tween PunchRotation(Transform& target, Vec3 punchDegrees, float duration, int vibrato,
                    float elasticity) {
  return PunchOn(target, LocalRotation(target), punchDegrees, duration, vibrato, elasticity);
}
Tween ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato,
                    float randomness) {
  return ShakeOn(target, LocalPosition(target), duration, strength, vibrato, randomness);
}
Tween ShakeScale(Transform& target, float duration, Vec3 strength, int vibrato, float randomness) {
  return ShakeOn(target, LocalScale(target), duration, strength, vibrato, randomness);
}
Tween ShakeRotation(Transform& target, float duration, Vec3 strengthDegrees, int vibrato,
                    float randomness) {
  return ShakeOn(target, LocalRotation(target), duration, strengthDegrees, vibrato, randomness);
}

// Inside this namespace the plain name Color means this function, so the type has to be written
// tl::Color.
Tween Color(const Object& owner, std::function<tl::Color()> getter,
            std::function<void(tl::Color)> setter, tl::Color to, float duration) {
  return Manager()
      .To<tl::Color>(std::move(getter), std::move(setter), to, duration)
      .SetTarget(owner);
}

// Only the alpha moves, so the colour itself may change meanwhile.
Tween Fade(const Object& owner, std::function<tl::Color()> getter,
           std::function<void(tl::Color)> setter, float alpha, float duration) {
  auto get = [getter] { return getter().a; };
  // Both lambdas outlive this call, so each holds its own copy of getter.
  auto set = [getter, setter](float a) { setter(getter().WithAlpha(a)); };
  // A getter that returns float selects the float overload below, so this doesn't call itself.
  return Fade(owner, get, set, alpha, duration);
}
Tween Fade(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
           float alpha, float duration) {
  return Manager()
      .To<float>(std::move(getter), std::move(setter), alpha, duration)
      .SetTarget(owner);
}

// The getter always returns `from`, so nothing is read from the owner, and onUpdate serves as the
// setter that receives each value. `from` and `to` take no part in deducing T, so a call that
// passes a lambda has to name it, as in Value<float>.
template <class T>
Tween Value(const Object& owner, std::type_identity_t<T> from, std::type_identity_t<T> to,
            float duration, std::function<void(T)> onUpdate) {
  return Manager()
      .To<T>([from] { return from; }, std::move(onUpdate), to, duration)
      .SetTarget(owner);
}
// Only these four types can be used, since the template body is not in the header.
template Tween Value<float>(const Object&, float, float, float, std::function<void(float)>);
template Tween Value<int>(const Object&, int, int, float, std::function<void(int)>);
template Tween Value<Vec3>(const Object&, Vec3, Vec3, float, std::function<void(Vec3)>);
template Tween Value<tl::Color>(const Object&, tl::Color, tl::Color, float,
                                std::function<void(tl::Color)>);

// If the owner is destroyed before the time is up, the tween is dropped and the callback never
// runs.
Tween Delay(const Object& owner, float seconds, std::function<void()> callback) {
  return Manager().Delay(seconds, std::move(callback)).SetTarget(owner);
}

// Destroying the owner ends the whole sequence silently, with the tweens inside it.
Sequence NewSequence(const Object& owner) { return Manager().NewSequence().SetTarget(owner); }

// Targets are matched by address. The transform functions above register the transform, while
// Color, Fade, Value, Delay and NewSequence register the owner, so pass the same thing the tween
// was started with.
int Kill(const Transform& target, bool complete) { return Manager().Kill(&target, complete); }
int Kill(const Object& target, bool complete) { return Manager().Kill(&target, complete); }

}  // namespace tl::Tweens
