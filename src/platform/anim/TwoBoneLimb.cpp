#include "platform/anim/TwoBoneLimb.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

constexpr float kEpsilon = 1e-5f;
// Kept off full stretch and full fold, where the bend direction is lost.
constexpr float kReachMargin = 1e-4f;

Vec3 AnyPerpendicular(Vec3 v) {
  Vec3 p = Vec3::Cross(v, Vec3::Up());
  if (p.LengthSquared() < kEpsilon) p = Vec3::Cross(v, Vec3::Right());
  return p.Normalized();
}

// Unit direction across `axis` towards `towards`, falling back to `fallback`.
Vec3 BendDirection(Vec3 axis, Vec3 towards, Vec3 fallback) {
  for (Vec3 v : {towards, fallback}) {
    Vec3 across = (v - axis * Vec3::Dot(v, axis)).Normalized();
    if (across != Vec3{}) return across;
  }
  return AnyPerpendicular(axis);
}

Quat TurnPart(Quat turn, float share) { return Quat::Slerp(Quat::Identity(), turn, share); }

}  // namespace

void TwoBoneLimb::Solve(WorldPose& upper, WorldPose& middle, WorldPose& end, const LimbGoal& goal) {
  float weight = Clamp01(goal.weight);
  if (weight <= 0.0f) return;
  Vec3 a = upper.position, b = middle.position, c = end.position;
  float l1 = (b - a).Length(), l2 = (c - b).Length();
  if (l1 < kEpsilon || l2 < kEpsilon) return;
  Vec3 toGoal = goal.position - a;
  Vec3 axis = toGoal.Normalized();
  if (axis == Vec3{}) axis = (c - a).Normalized();
  if (axis == Vec3{}) axis = AnyPerpendicular(b - a);
  float lo = std::fabs(l1 - l2) + kReachMargin, hi = l1 + l2 - kReachMargin;
  float d = std::clamp(toGoal.Length(), std::min(lo, hi), hi);
  // The middle joint sits where the two bone lengths meet (law of cosines).
  float cosA = Clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
  float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  Vec3 bend = BendDirection(axis, goal.bendHint ? *goal.bendHint - a : b - a, b - a);
  Vec3 solvedMiddle = a + axis * (l1 * cosA) + bend * (l1 * sinA);
  Vec3 solvedEnd = a + axis * d;

  // The full solution as two turns: the upper bone about its joint, then the middle about its
  // own. A partial weight takes part of each, the middle's measured in the upper bone's frame.
  Quat upperTurn = Quat::FromToRotation(b - a, solvedMiddle - a);
  Vec3 endAfter = a + upperTurn * (c - a);
  Quat middleTurn = Quat::FromToRotation(endAfter - solvedMiddle, solvedEnd - solvedMiddle);
  Quat upperSolved = upperTurn * upper.rotation;
  Quat middleLocal = Quat::Inverse(upperSolved) * middleTurn * upperSolved;

  Quat upperPart = TurnPart(upperTurn, weight);
  for (WorldPose* pose : {&upper, &middle, &end}) RotateAbout(*pose, a, upperPart);
  Quat middlePart = upper.rotation * TurnPart(middleLocal, weight) * Quat::Inverse(upper.rotation);
  Vec3 joint = middle.position;
  RotateAbout(middle, joint, middlePart);
  RotateAbout(end, joint, middlePart);
  float rotationWeight = weight * Clamp01(goal.rotationWeight);
  end.rotation = Quat::Slerp(end.rotation, goal.rotation.Normalized(), rotationWeight);
}

}  // namespace tl
