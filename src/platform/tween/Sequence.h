#pragma once
// A handle to a sequence: tweens, intervals and callbacks on one timeline, played as one tween.
//
//   Tweens::NewSequence(*this)
//       .Append(Tweens::Move(t, rest, 0.5f).SetEase(Ease::InQuad))
//       .Append(Tweens::Scale(t, squash, 0.15f))
//       .AppendCallback([this] { Landed(); });
//
// Sequences ease linearly unless told otherwise.
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace tl {

class SequenceCore;

class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<SequenceCore> core);

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At `at` seconds from the sequence's start.
  Sequence& Insert(float at, const Tween& tween);
  // At the start of the last thing added.
  Sequence& Join(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class Tween;
  template <class F>
  Sequence& Build(F&& apply);
};

}  // namespace tl
