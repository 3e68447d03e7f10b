/*
 * Steps, projects and limits Vec3 values and measures the angles between them.
 */
#include "platform/math/Vec.h"

#include <algorithm>

#include "platform/math/MathUtil.h"

namespace tl {

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.Length();
  // The zero test matters for a negative maxDelta, where it keeps the division off a zero length.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 normal) {
  float sq = normal.LengthSquared();
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets normal have any length.
  return v - normal * (Dot(v, normal) / sq);
}

Vec3 Vec3::ClampLength(Vec3 v, float maxLength) {
  float sq = v.LengthSquared();
  if (sq <= maxLength * maxLength) return v;
  return v / std::sqrt(sq) * maxLength;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
  float denominator = std::sqrt(from.LengthSquared() * to.LengthSquared());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors past 1, where acos gives NaN.
  float c = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float angle = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

}  // namespace tl
