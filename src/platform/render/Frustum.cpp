/*
 * Turns a matrix into six inward-facing planes once, in the constructor, and then tests spheres
 * and boxes against them. The window constructor rescales clip space first and reuses the same
 * plane extraction. The tests reject a shape only when it lies wholly behind one plane, so a shape
 * near a corner of the view can pass while being outside.
 */
#include "platform/render/Frustum.h"

#include <cmath>

#include "platform/render/MeshData.h"

namespace tl {
namespace {

// The clip-space scale and shift that stretch a window of the viewport over the whole of it.
Mat4 StretchWindow(const Rect& window) {
  Mat4 m = Mat4::Identity();
  float width = window.width > 0 ? window.width : 1e-6f;
  float height = window.height > 0 ? window.height : 1e-6f;
  m.m[0][0] = 1 / width;
  m.m[1][1] = 1 / height;
  // Mat4 is indexed column first, so m[3] holds the shift. With x = 0.5 and width = 0.5 the scale
  // is 2 and the shift -1, which takes clip x 0 to -1 and 1 to 1.
  m.m[3][0] = -(2 * window.x + window.width - 1) / width;
  m.m[3][1] = -(2 * window.y + window.height - 1) / height;
  return m;
}

}  // namespace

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
    // A plane without a direction becomes all zeros, which rejects nothing.
    float inv = length > 0 ? 1.0f / length : 0.0f;
    planes_[i] = {raw[i].x * inv, raw[i].y * inv, raw[i].z * inv, raw[i].w * inv};
  }
}

Frustum::Frustum(const Mat4& viewProjection, const Rect& window)
    : Frustum(StretchWindow(window) * viewProjection) {}

bool Frustum::IntersectsSphere(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_)
    if (Vec3::Dot(p.xyz(), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::IntersectsBox(const MeshBounds& box, const Mat4& model) const {
  Vec3 centre = model.TransformPoint(box.Center());
  Vec3 half = box.Size() * 0.5f;
  auto along = [&](int axis) {
    return std::fabs(model.m[0][axis]) * half.x + std::fabs(model.m[1][axis]) * half.y +
           std::fabs(model.m[2][axis]) * half.z;
  };
  Vec3 halfSize{along(0), along(1), along(2)};
  for (const Vec4& p : planes_) {
    // The box's half extent measured along the plane's normal, playing the part of a sphere's
    // radius.
    float reach = std::fabs(p.x) * halfSize.x + std::fabs(p.y) * halfSize.y +
                  std::fabs(p.z) * halfSize.z;
    if (Vec3::Dot(p.xyz(), centre) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace tl
