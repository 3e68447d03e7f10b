/*
 * Turns each builder call into one change on the SequenceCore and returns the handle for chaining.
 * When the core is gone, Build() skips the change.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/SequenceCore.h"

namespace tl {

Sequence::Sequence(std::weak_ptr<SequenceCore> core) : BasicTween(std::move(core)) {}

template <class F>
Sequence& Sequence::Build(F&& apply) {
  // The constructor accepts only a SequenceCore, which makes this downcast valid; the locked
  // pointer keeps the core alive during the call.
  if (std::shared_ptr<TweenCore> core = Lock()) apply(static_cast<SequenceCore&>(*core));
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  // A null result from Lock() is refused by CanAdopt() without a warning.
  return Build([&](SequenceCore& s) { s.Append(tween.Lock()); });
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  return Build([&](SequenceCore& s) { s.Insert(at, tween.Lock()); });
}

Sequence& Sequence::Join(const Tween& tween) {
  return Build([&](SequenceCore& s) { s.Join(tween.Lock()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
  return Build([&](SequenceCore& s) { s.AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
  return Build([&](SequenceCore& s) { s.PrependInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return Build([&](SequenceCore& s) { s.AppendCallback(std::move(callback)); });
}

}  // namespace tl
