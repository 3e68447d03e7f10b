#pragma once
// Blends several clips by one or two float parameters, e.g. a soldier's locomotion: idle in the
// centre, running forwards, backwards, left and right at the edges.
#include <vector>

#include "platform/math/Vec.h"

namespace tl {

enum class BlendType {
  Linear1D,       // children at thresholds along x
  Directional2D,  // children at directions from the centre; one may sit in the centre
};

struct BlendChild {
  int clip = -1;  // index into the controller's clips
  Vec2 position;  // 1D: position.x is the threshold
};

class BlendTree {
 public:
  BlendType type = BlendType::Directional2D;
  int parameterX = -1;
  int parameterY = -1;  // 2D only
  std::vector<BlendChild> children;

  // Orders the children for the lookups below; call once after filling them.
  void Prepare();
  // One weight per child, summing to 1.
  void Weights(Vec2 input, std::vector<float>& out) const;

 private:
  void Weights1D(float x, std::vector<float>& out) const;
  void Weights2D(Vec2 input, std::vector<float>& out) const;
  void WeightsAlong(int direction, Vec2 input, std::vector<float>& out) const;

  std::vector<int> order_;  // 1D: by threshold; 2D: directions by angle
  int centre_ = -1;
};

}  // namespace tl
