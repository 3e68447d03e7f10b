#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Hermite.h"
#include "platform/math/MathUtil.h"

namespace tl {
namespace {

// Quaternions as plain 4-vectors, for the Hermite blend of smooth rotation tracks.
struct Q4 {
  float x, y, z, w;
  Q4 operator+(Q4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Q4 operator-(Q4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Q4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};
Q4 ToQ4(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// Index of the key at or before t, and the blend factor towards the next one.
template <class Key>
size_t Segment(const std::vector<Key>& keys, float t, float& s) {
  s = 0;
  if (t <= keys.front().time) return 0;
  if (t >= keys.back().time) return keys.size() - 1;
  auto upper = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float v, const Key& k) { return v < k.time; });
  size_t b = static_cast<size_t>(upper - keys.begin());
  float span = keys[b].time - keys[b - 1].time;
  s = span > 0 ? (t - keys[b - 1].time) / span : 1.0f;
  return b - 1;
}

// Catmull-Rom slope at key i, scaled to the span of segment [a, a + 1].
template <class T, class Key, class Get>
T Tangent(const std::vector<Key>& keys, size_t i, float span, Get get) {
  size_t lo = i > 0 ? i - 1 : i, hi = i + 1 < keys.size() ? i + 1 : i;
  float dt = keys[hi].time - keys[lo].time;
  if (dt <= 0) return get(keys[i]) * 0.0f;
  return (get(keys[hi]) - get(keys[lo])) * (span / dt);
}

Vec3 SampleVec3(const std::vector<Vec3Key>& keys, float t, TrackInterpolation mode) {
  float s;
  size_t a = Segment(keys, t, s);
  if (s <= 0 || mode == TrackInterpolation::Step) return keys[a].value;
  const Vec3Key &k0 = keys[a], &k1 = keys[a + 1];
  if (mode == TrackInterpolation::Linear) return Vec3::LerpUnclamped(k0.value, k1.value, s);
  float span = k1.time - k0.time;
  auto get = [](const Vec3Key& k) { return k.value; };
  return Hermite(k0.value, Tangent<Vec3>(keys, a, span, get), k1.value,
                 Tangent<Vec3>(keys, a + 1, span, get), s);
}

// Quat::Euler's convention (roll z, then pitch x, then yaw y) from half-angle sines, without the
// axis normalisation AngleAxis does: rotation tracks sample this for every bone every frame.
Quat EulerRotation(Vec3 degrees) {
  float h = 0.5f * kDeg2Rad;
  float sx = std::sin(degrees.x * h), cx = std::cos(degrees.x * h);
  float sy = std::sin(degrees.y * h), cy = std::cos(degrees.y * h);
  float sz = std::sin(degrees.z * h), cz = std::cos(degrees.z * h);
  // (yaw * pitch) * roll, written out.
  float x = cy * sx, y = sy * cx, z = -sy * sx, w = cy * cx;
  return {x * cz + y * sz, y * cz - x * sz, w * sz + z * cz, w * cz - z * sz};
}

Quat SampleQuat(const std::vector<QuatKey>& keys, float t, TrackInterpolation mode) {
  float s;
  size_t a = Segment(keys, t, s);
  if (s <= 0 || mode == TrackInterpolation::Step) return keys[a].value;
  const QuatKey &k0 = keys[a], &k1 = keys[a + 1];
  if (mode == TrackInterpolation::Linear) return Quat::Slerp(k0.value, k1.value, s);
  // Keys were put on one hemisphere when the clip was built, so components blend smoothly.
  float span = k1.time - k0.time;
  auto get = [](const QuatKey& k) { return ToQ4(k.value); };
  Q4 q = Hermite(ToQ4(k0.value), Tangent<Q4>(keys, a, span, get), ToQ4(k1.value),
                 Tangent<Q4>(keys, a + 1, span, get), s);
  return Quat{q.x, q.y, q.z, q.w}.Normalized();
}

}  // namespace

uint8_t BoneTrack::Channels() const {
  uint8_t bits = 0;
  if (!position.empty()) bits |= kChannelPosition;
  if (!euler.empty() || !rotation.empty()) bits |= kChannelRotation;
  if (!scale.empty()) bits |= kChannelScale;
  return bits;
}

float AnimationClip::ClipTime(double normalizedTime) const {
  double n =
      loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
  return static_cast<float>(n * length);
}

void AnimationClip::Sample(float time, const std::vector<int>& trackBones, Pose& pose,
                           const std::vector<uint8_t>& only) const {
  for (size_t i = 0; i < tracks.size(); ++i) {
    int bone = trackBones[i];
    if (bone < 0 || (!only.empty() && !only[static_cast<size_t>(bone)])) continue;
    const BoneTrack& track = tracks[i];
    BoneTransform& out = pose.bones[static_cast<size_t>(bone)];
    if (!track.position.empty())
      out.position = SampleVec3(track.position, time, track.interpolation);
    if (!track.euler.empty()) {
      out.rotation = EulerRotation(SampleVec3(track.euler, time, track.interpolation));
    } else if (!track.rotation.empty()) {
      out.rotation = SampleQuat(track.rotation, time, track.interpolation);
    }
    if (!track.scale.empty()) out.scale = SampleVec3(track.scale, time, track.interpolation);
    pose.channels[static_cast<size_t>(bone)] |= track.Channels();
  }
}

}  // namespace tl
