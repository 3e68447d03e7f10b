#pragma once
#include "platform/math/Quat.h"

namespace tl {

// Column-major 4x4 matrix; m[c][r].
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // Left-handed: the camera looks along +Z with +X to its right; depth maps to [-1, 1].
  static Mat4 PerspectiveLH(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 OrthographicLH(float halfHeight, float aspect, float zNear, float zFar);
  static Mat4 LookAtLH(Vec3 eye, Vec3 target, Vec3 up);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 TransformPoint(Vec3 p) const;      // with the w divide
  Vec3 TransformDirection(Vec3 d) const;  // no translation
  Mat4 Inverse() const;
  const float* Data() const { return &m[0][0]; }
};

}  // namespace tl
