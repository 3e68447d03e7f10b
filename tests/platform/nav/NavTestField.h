#pragma once
// Small worlds for navigation tests: flat ground with box obstacles standing on it.
#include <functional>
#include <memory>

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

namespace tl::test {

struct NavBox {
  Vec3 center;  // on the ground
  float halfX;
  float halfZ;
  float height = 2;

  // Inside the footprint grown by `margin`.
  bool Covers(Vec3 p, float margin = 0) const {
    return std::abs(p.x - center.x) < halfX + margin && std::abs(p.z - center.z) < halfZ + margin;
  }
};

inline NavGeometry FieldGeometry(float size, std::initializer_list<NavBox> boxes) {
  NavGeometry geometry;
  geometry.AddGround({0, 0, 0}, size, size);
  for (const NavBox& b : boxes) {
    geometry.AddBox(b.center + Vec3{0, b.height / 2, 0}, {b.halfX, b.height / 2, b.halfZ});
  }
  return geometry;
}

inline constexpr float kNavFrame = 1.0f / 60.0f;

// Steps the crowd for `seconds`, calling `eachFrame` before every update.
inline void RunCrowd(NavCrowd& crowd, float seconds, const std::function<void()>& eachFrame = {}) {
  int frames = static_cast<int>(seconds / kNavFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (eachFrame) eachFrame();
    crowd.Update(kNavFrame);
  }
}

inline float Flat(Vec3 a, Vec3 b) {
  a.y = b.y = 0;
  return Vec3::Distance(a, b);
}

}  // namespace tl::test
