#pragma once
// Tweens one value reached through a getter and a setter, from its value at the start (or a
// From value) to an end value. Jumps, punches and shakes derive from it and shape the value.
#include <functional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenMath.h"

namespace tl {

template <class T>
class ValueTween : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter getter, Setter setter, T end, double duration)
      : TweenCore(duration, kDefaultEase),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        start_(end),
        end_(end) {}

  void MakeFrom() override {
    if (IsStarted() || fromApplied_) {
      Log::Warning("Tween: From() must come before the tween starts");
      return;
    }
    T current = getter_();
    start_ = Relative() ? TweenMath<T>::Add(current, end_) : end_;
    end_ = current;
    fromApplied_ = true;
    setter_(start_);
  }

 protected:
  void Startup() override {
    if (fromApplied_) return;
    start_ = getter_();
    if (Relative()) end_ = TweenMath<T>::Add(start_, end_);
  }
  void Render(int loop, double eased, bool) override {
    setter_(Shape(loop, static_cast<float>(eased)));
  }
  // The value at eased progress `eased` of loop `loop`.
  virtual T Shape(int loop, float eased) const {
    float steps = Looping() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    return TweenMath<T>::Blend(start_, end_, eased + steps);
  }
  T Start() const { return start_; }

 private:
  Getter getter_;
  Setter setter_;
  T start_;
  T end_;
  bool fromApplied_ = false;
};

}  // namespace tl
