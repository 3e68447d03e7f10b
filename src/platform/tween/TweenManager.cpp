/*
 * Creates tweens, owns them and steps them by the clock each one has chosen. Every factory ends in
 * Add, which puts the core in active_, or in pending_ while depth_ shows that an update or kill is
 * under way. Tick and Kill raise depth_ around code that may run callbacks and then call Flush,
 * which tidies both lists only when the outermost of them is done.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/math/Color.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/ValueTween.h"

namespace tl {

// Drop rather than Kill, so no user callback runs against a manager that is being destroyed.
TweenManager::~TweenManager() {
  for (auto* list : {&active_, &pending_})
    for (auto& core : *list) core->Drop();
}

template <class T>
Tween TweenManager::To(Getter<T> getter, Setter<T> setter, std::type_identity_t<T> end,
                       float duration) {
  return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Jump(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end, float jumpPower,
                         int jumps, float duration, Vec3 up) {
  return Add(std::make_shared<JumpTween>(std::move(getter), std::move(setter), end, jumpPower,
                                         jumps, duration, up));
}

template <class T>
Tween TweenManager::Punch(Getter<T> getter, Setter<T> setter, Vec3 punch, float duration,
                          int vibrato, float elasticity) {
  return Add(std::make_shared<PunchTween<T>>(std::move(getter), std::move(setter), punch, duration,
                                             vibrato, elasticity));
}

template <class T>
Tween TweenManager::Shake(Getter<T> getter, Setter<T> setter, float duration, Vec3 strength,
                          int vibrato, float randomness) {
  return Add(std::make_shared<ShakeTween<T>>(std::move(getter), std::move(setter), duration,
                                             strength, vibrato, randomness));
}

// A delay is a sequence of an interval and then a callback, so its handle can pause or kill it
// like any other tween.
Tween TweenManager::Delay(float seconds, std::function<void()> callback) {
  auto core = std::make_shared<SequenceCore>();
  core->AppendInterval(seconds);
  core->AppendCallback(std::move(callback));
  return Add(core);
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  // Passes a copy of the pointer, because core is still needed for the returned handle.
  Add(core);
  return Sequence(core);
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  // Made before the push, which moves core away.
  Tween handle(core);
  (depth_ > 0 ? pending_ : active_).push_back(std::move(core));
  return handle;
}

// The three deltas are indexed by the value of TweenUpdate: scaled, real, physics. The enum and
// both callers must keep that order. A zero leaves the tweens of that clock untouched.
void TweenManager::Update(float scaledDelta, float realDelta) { Tick({scaledDelta, realDelta, 0}); }

void TweenManager::PhysicsStep(float delta) { Tick({0, 0, delta}); }

// The list is not changed while tweens run: new ones wait in pending_, dead ones are only
// marked, and both are settled by Flush once the outermost update is over.
void TweenManager::Tick(const std::array<double, 3>& deltas) {
  ++depth_;
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenCore& core = *active_[i];
    // A paused tween is never advanced, so Goto gets no chance to notice that its target died.
    if (core.Paused() && !core.IsActive()) core.Drop();  // paused on a destroyed target
    if (core.Killed() || core.IsNested()) {
      // A tween that has moved into a sequence counts as ended here, so that Flush removes it from
      // this list. The sequence drives it from then on.
      ++ended_;
      continue;
    }
    double delta = deltas[static_cast<size_t>(core.Update())];
    // Skipping zero deltas also means onUpdate stays quiet while the clock stands still.
    if (delta > 0 && !core.Paused()) core.Advance(delta);
    ended_ += core.Killed();
  }
  --depth_;
  Flush();
}

int TweenManager::Kill(const void* target, bool complete) {
  // Cores without a target have a null key, so a null target would match all of them.
  if (!target) return 0;
  ++depth_;
  // Only tweens that exist now: completion callbacks may make new ones for the same target.
  // Those land in pending_, which may grow (hence the copies); active_ stays as it is.
  size_t activeCount = active_.size(), pendingCount = pending_.size();
  // Tweens inside sequences are reached through their sequence.
  auto kill = [&](TweenCore& core) {
    return core.IsNested() ? 0 : core.KillTarget(target, complete);
  };
  int killed = 0;
  for (size_t i = 0; i < activeCount; ++i) killed += kill(*active_[i]);
  for (size_t i = 0; i < pendingCount; ++i) {
    std::shared_ptr<TweenCore> core = pending_[i];
    killed += kill(*core);
  }
  // Kills inside a sequence count too, so this can exceed the number of entries to remove. Flush
  // only asks whether it is above zero.
  ended_ += static_cast<size_t>(killed);
  --depth_;
  Flush();
  return killed;
}

// Tweens killed between updates are counted by the next update that meets them.
void TweenManager::Flush() {
  // A Kill made from a callback ends up here with depth_ still raised and leaves the lists to the
  // outer call, which may be iterating over them.
  if (depth_ > 0) return;
  auto gone = [](const std::shared_ptr<TweenCore>& core) {
    return core->Killed() || core->IsNested();
  };
  // The scan is skipped when nothing is known to have ended.
  if (ended_ > 0) std::erase_if(active_, gone);
  ended_ = 0;
  // Tweens killed or placed in a sequence before their first step never enter active_.
  for (auto& core : pending_)
    if (!gone(core)) active_.push_back(std::move(core));
  pending_.clear();
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (auto* list : {&active_, &pending_})
    for (auto& core : *list) count += core->IsActive() && !core->IsNested();
  // Ended and nested tweens can linger in the lists until the next Flush, so each one is checked.
  return count;
}

// The template bodies are visible only in this file, so a value type works with To, Punch or Shake
// only if it is listed here.
template Tween TweenManager::To<float>(Getter<float>, Setter<float>, float, float);
template Tween TweenManager::To<int>(Getter<int>, Setter<int>, int, float);
template Tween TweenManager::To<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float);
template Tween TweenManager::To<Quat>(Getter<Quat>, Setter<Quat>, Quat, float);
template Tween TweenManager::To<Color>(Getter<Color>, Setter<Color>, Color, float);
template Tween TweenManager::Punch<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float, int, float);
template Tween TweenManager::Punch<Quat>(Getter<Quat>, Setter<Quat>, Vec3, float, int, float);
template Tween TweenManager::Shake<Vec3>(Getter<Vec3>, Setter<Vec3>, float, Vec3, int, float);
template Tween TweenManager::Shake<Quat>(Getter<Quat>, Setter<Quat>, float, Vec3, int, float);

}  // namespace tl
