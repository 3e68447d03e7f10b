/*
 * Mixes bone poses in two ways: Override lays one pose over another channel by channel, while
 * PoseBlender averages poses by weight. A blend runs Begin, then Add for each pose, then Finish,
 * which divides by the weight gathered. Bones are matched by index without a size check, so the
 * poses passed in need at least as many bones as the loops cover.
 */
#include "platform/anim/Pose.h"

namespace tl {

void Pose::Resize(size_t boneCount) {
  bones.resize(boneCount);
  channels.assign(boneCount, 0);
}

void Pose::ResetTo(const Pose& rest) {
  bones = rest.bones;
  channels.assign(rest.bones.size(), 0);
}

void Pose::Override(const Pose& layer, float weight, const std::vector<uint8_t>& mask) {
  for (size_t i = 0; i < bones.size(); ++i) {
    uint8_t bits = layer.channels[i];
    // Bones the layer does not animate are left alone whatever the mask says. A mask that is not
    // empty needs an entry for each bone.
    if (bits == 0 || (!mask.empty() && !mask[i])) continue;
    BoneTransform& dst = bones[i];
    const BoneTransform& src = layer.bones[i];
    channels[i] |= bits;
    // At full weight the layer's values are taken as they are, so a still layer stays still.
    bool full = weight >= 1.0f;
    if (bits & kChannelPosition) {
      dst.position = full ? src.position : Vec3::Lerp(dst.position, src.position, weight);
    }
    if (bits & kChannelRotation) {
      dst.rotation = full ? src.rotation : Quat::Nlerp(dst.rotation, src.rotation, weight);
    }
    if (bits & kChannelScale)
      dst.scale = full ? src.scale : Vec3::Lerp(dst.scale, src.scale, weight);
  }
}

void PoseBlender::Begin(size_t boneCount) {
  sums_.assign(boneCount, Sum{});
  channels_.assign(boneCount, 0);
  totalWeight_ = 0;
}

void PoseBlender::Add(const Pose& pose, float weight) {
  // Leaving out weights of zero or less keeps the total positive once anything is added, which the
  // division in Finish relies on.
  if (weight <= 0.0f) return;
  totalWeight_ += weight;
  for (size_t i = 0; i < sums_.size(); ++i) {
    Sum& s = sums_[i];
    const BoneTransform& b = pose.bones[i];
    s.position += b.position * weight;
    s.scale += b.scale * weight;
    const Quat& q = b.rotation;
    float dot = s.rotation.x * q.x + s.rotation.y * q.y + s.rotation.z * q.z + s.rotation.w * q.w;
    // A quaternion and its negation are the same rotation, so one pointing away from the sum is
    // added negated; otherwise two nearly equal rotations could cancel out.
    float w = dot < 0.0f ? -weight : weight;
    s.rotation = {s.rotation.x + q.x * w, s.rotation.y + q.y * w, s.rotation.z + q.z * w,
                  s.rotation.w + q.w * w};
    channels_[i] |= pose.channels[i];
  }
}

void PoseBlender::Finish(Pose& out) const {
  // With nothing added, `out` keeps its values and channel bits.
  if (Empty()) return;
  // Weights 1 and 3 total 4, so the poses count for 0.25 and 0.75. The rotation needs no such
  // scaling, as normalising removes the length.
  float inv = 1.0f / totalWeight_;
  for (size_t i = 0; i < sums_.size(); ++i) {
    const Sum& s = sums_[i];
    BoneTransform& b = out.bones[i];
    b.position = s.position * inv;
    b.scale = s.scale * inv;
    b.rotation = Quat{s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w}.Normalized();
    out.channels[i] = channels_[i];
  }
}

}  // namespace tl
