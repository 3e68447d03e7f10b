#pragma once
// Shakes a value around its start: a path through random points whose strength fades to zero.
// Each new direction turns away from the opposite of the last one by at most `randomness`
// degrees, so 0 shakes back and forth on one line and 180 in any direction.
#include <vector>

#include "platform/tween/OffsetTween.h"

namespace tl {

template <class T>
class ShakeTween final : public OffsetTween<T> {
 public:
  ShakeTween(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
             double duration, Vec3 strength, int vibrato, float randomness);

 protected:
  void Startup() override;
  Vec3 OffsetAt(float t) const override;

 private:
  Vec3 strength_;
  int swings_;
  float randomness_;
  std::vector<Vec3> points_;
};

}  // namespace tl
