#include "platform/anim/AimChain.h"

#include <numeric>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

constexpr float kTooClose = 1e-4f;

// Blends a turn from none (share 0) to all of it (share 1).
Quat Part(Quat turn, float share) { return Quat::Slerp(Quat::Identity(), turn, share); }

}  // namespace

float AimChain::Error(const WorldPose& aimed, const AimGoal& goal) {
  return Vec3::Angle(aimed.rotation * goal.axis, goal.target - aimed.position);
}

void AimChain::Solve(std::span<WorldPose> bones, std::span<const float> boneWeights,
                     WorldPose& aimed, const AimGoal& goal) {
  float weight = Clamp01(goal.weight);
  Vec3 toTarget = goal.target - aimed.position;
  float distance = toTarget.Length();
  if (weight <= 0.0f || distance < kTooClose || bones.size() != boneWeights.size()) return;
  // A partial weight aims at a point part of the way from where the axis points now.
  Vec3 start = aimed.rotation * goal.axis;
  Vec3 direction = Part(Quat::FromToRotation(start, toTarget), weight) * start.Normalized();
  Vec3 target = aimed.position + direction * distance;
  float total = std::accumulate(boneWeights.begin(), boneWeights.end(), 0.0f);
  for (int pass = 0; pass < goal.iterations; ++pass) {
    float remaining = total;
    for (size_t i = 0; i < bones.size(); ++i) {
      float w = boneWeights[i];
      if (w <= 0.0f) continue;
      Vec3 pivot = bones[i].position;
      // Where the aim line is at the target's distance, swung about this bone onto the target.
      Vec3 aimPoint = aimed.position + (aimed.rotation * goal.axis).Normalized() * distance;
      Quat turn = Part(Quat::FromToRotation(aimPoint - pivot, target - pivot), w / remaining);
      remaining -= w;
      for (size_t j = i; j < bones.size(); ++j) RotateAbout(bones[j], pivot, turn);
      RotateAbout(aimed, pivot, turn);
    }
    AimGoal reached = goal;
    reached.target = target;
    if (Error(aimed, reached) < goal.toleranceDegrees) break;
  }
}

}  // namespace tl
