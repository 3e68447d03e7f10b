#include "platform/render/Frustum.h"

namespace tl {

Frustum::Frustum(const Mat4& m) {
  auto row = [&](int r) { return Vec4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  auto add = [](Vec4 a, Vec4 b, float s) {
    return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
  };
  Vec4 raw[6] = {add(w, x, 1),  add(w, x, -1), add(w, y, 1),
                 add(w, y, -1), add(w, z, 1),  add(w, z, -1)};
  for (int i = 0; i < 6; ++i) {
    float length = raw[i].xyz().Length();
    float inv = length > 0 ? 1.0f / length : 0.0f;
    planes_[i] = {raw[i].x * inv, raw[i].y * inv, raw[i].z * inv, raw[i].w * inv};
  }
}

bool Frustum::IntersectsSphere(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_)
    if (Vec3::Dot(p.xyz(), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace tl
