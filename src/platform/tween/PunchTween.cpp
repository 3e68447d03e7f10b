/*
 * Supplies the punch offset as a sine of whole half swings, faded linearly to zero by 1 - t.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace tl {

template <class T>
PunchTween<T>::PunchTween(typename ValueTween<T>::Getter getter,
                          typename ValueTween<T>::Setter setter, Vec3 punch, double duration,
                          int vibrato, float elasticity)
    : OffsetTween<T>(std::move(getter), std::move(setter), duration),
      punch_(punch),
      swings_(SwingCount(vibrato, duration)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

template <class T>
Vec3 PunchTween<T>::OffsetAt(float t) const {
  float wave = std::sin(kPi * static_cast<float>(swings_) * t);
  // With 3 swings, t between 1/3 and 2/3 is negative, so only that swing is scaled by elasticity.
  if (wave < 0) wave *= elasticity_;
  return punch_ * (wave * (1 - t));
}

// The members are defined in this file, so another value type needs its own instantiation.
template class PunchTween<Vec3>;
template class PunchTween<Quat>;

}  // namespace tl
