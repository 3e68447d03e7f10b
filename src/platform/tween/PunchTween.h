#pragma once
// Kicks a value by `punch` and lets it swing back to rest, losing strength as it goes.
// Elasticity 0 only springs back; 1 swings as far past the rest as the last swing went out.
#include "platform/tween/OffsetTween.h"

namespace tl {

template <class T>
class PunchTween final : public OffsetTween<T> {
 public:
  PunchTween(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
             Vec3 punch, double duration, int vibrato, float elasticity);

 protected:
  Vec3 OffsetAt(float t) const override;

 private:
  Vec3 punch_;
  int swings_;
  float elasticity_;
};

}  // namespace tl
