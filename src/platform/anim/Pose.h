#pragma once
// Local transforms of a rig's bones, indexed like the controller's bone list.
#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

struct BoneTransform {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
};

// Which parts of a bone a pose actually animates; the rest keep what the scene has.
enum BoneChannel : uint8_t {
  kChannelPosition = 1,
  kChannelRotation = 2,
  kChannelScale = 4,
};

struct Pose {
  std::vector<BoneTransform> bones;
  std::vector<uint8_t> channels;  // BoneChannel bits per bone

  void Resize(size_t boneCount);
  // Copies the values of `rest` and marks nothing as animated.
  void ResetTo(const Pose& rest);
  // Blends the animated channels of `layer` over this pose where `mask` (per bone, empty = all)
  // lets them through.
  void Override(const Pose& layer, float weight, const std::vector<uint8_t>& mask);
};

// Weighted sum of poses; quaternions are summed on one hemisphere and normalised at the end.
class PoseBlender {
 public:
  void Begin(size_t boneCount);
  void Add(const Pose& pose, float weight);
  bool Empty() const { return totalWeight_ <= 0.0f; }
  void Finish(Pose& out) const;

 private:
  struct Sum {
    Vec3 position;
    Vec4 rotation;
    Vec3 scale;
  };
  std::vector<Sum> sums_;
  std::vector<uint8_t> channels_;
  float totalWeight_ = 0;
};

}  // namespace tl
