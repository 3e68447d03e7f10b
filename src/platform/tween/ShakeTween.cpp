/*
 * Draws a random path of offsets once, at start, and then only reads it. The constructor fixes the
 * number of segments, Startup fills points_, and OffsetAt interpolates between neighbours, so
 * Startup has to run first.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace tl {
namespace {

Vec3 TurnAway(Vec3 direction, float maxDegrees) {
  // The cross product is perpendicular to direction, so the turn tilts it by the full angle.
  // Near-parallel vectors give almost no axis, hence the two fallbacks.
  Vec3 axis = Vec3::Cross(direction, Random::OnUnitSphere());
  if (axis.LengthSquared() < 1e-8f) axis = Vec3::Cross(direction, Vec3::Up());
  if (axis.LengthSquared() < 1e-8f) axis = Vec3::Right();
  return (Quat::AngleAxis(Random::Range(-maxDegrees, maxDegrees), axis) * direction).Normalized();
}

}  // namespace

template <class T>
ShakeTween<T>::ShakeTween(typename ValueTween<T>::Getter getter,
                          typename ValueTween<T>::Setter setter, double duration, Vec3 strength,
                          int vibrato, float randomness)
    : OffsetTween<T>(std::move(getter), std::move(setter), duration),
      strength_(strength),
      swings_(SwingCount(vibrato, duration)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)) {}

template <class T>
void ShakeTween<T>::Startup() {
  OffsetTween<T>::Startup();
  // The loop below leaves the first and last points at zero, so the shake begins and ends exactly
  // on the start value.
  points_.assign(swings_ + 1, Vec3{});
  Vec3 direction = Random::OnUnitSphere();
  for (int i = 1; i < swings_; ++i) {
    // With 4 swings the inner points fade by 0.75, 0.5 and 0.25.
    float fade = 1 - static_cast<float>(i) / static_cast<float>(swings_);
    points_[i] = Vec3::Scale(direction, strength_) * fade;
    direction = TurnAway(-direction, randomness_);
  }
}

template <class T>
Vec3 ShakeTween<T>::OffsetAt(float t) const {
  float s = t * static_cast<float>(swings_);
  // At t = 1 with 4 swings, s is 4. The cap gives i = 3 and fraction 1, which reads points_[4] and
  // stays in bounds.
  int i = std::min(static_cast<int>(s), swings_ - 1);
  return Vec3::LerpUnclamped(points_[i], points_[i + 1], s - static_cast<float>(i));
}

template class ShakeTween<Vec3>;
template class ShakeTween<Quat>;

}  // namespace tl
