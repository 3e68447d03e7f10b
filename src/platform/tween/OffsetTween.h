#pragma once
// A tween that sways a value around where it was at the start and returns there: punches
// and shakes. The offset is a vector; rotations read it as Euler degrees.
#include <algorithm>
#include <cmath>

#include "platform/tween/ValueTween.h"

namespace tl {

template <class T>
class OffsetTween : public ValueTween<T> {
 public:
  OffsetTween(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
              double duration)
      : ValueTween<T>(std::move(getter), std::move(setter), T{}, duration) {}

  void MakeFrom() override { Log::Warning("Tween: From() does not apply to punches and shakes"); }

 protected:
  // The offset at progress t in [0, 1]; zero at both ends.
  virtual Vec3 OffsetAt(float t) const = 0;
  T Shape(int, float eased) const override {
    return TweenMath<T>::Offset(this->Start(), OffsetAt(std::clamp(eased, 0.0f, 1.0f)));
  }
};

// Half swings of a vibration that changes direction `vibrato` times a second.
inline int SwingCount(int vibrato, double duration) {
  long swings = std::lround(vibrato * duration);
  return swings < 2 ? 2 : static_cast<int>(swings);
}

}  // namespace tl
