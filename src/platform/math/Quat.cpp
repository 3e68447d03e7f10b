/*
 * Builds, blends and takes apart unit quaternions. The builders normalise the directions they get
 * and return identity for a zero axis, forward or end direction. Slerp and Nlerp both go the
 * shorter way round and renormalise, and RotateTowards turns its limit in degrees into a Slerp
 * fraction through Angle.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n == Vec3{}) return Identity();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The right-hand factor of a product turns a vector first, which gives the order roll, pitch, yaw.
Quat Quat::Euler(Vec3 d) {
  return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) *
         AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f == Vec3{}) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r == Vec3{}) {
    // Looking straight along up: any right works, keep it stable.
    r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    if (r == Vec3{}) r = Vec3::Right();
  }
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // The branch is picked so that s stays well away from zero. Facing -Z with +Y up gives the
  // diagonal -1, 1, -1: the third branch gets s = 4 and q = (0, 1, 0, 0), a half turn about Y.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  if (a == Vec3{} || b == Vec3{}) return Identity();
  float d = Vec3::Dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, so a half turn about a
  // perpendicular axis is used. Right gives no such axis when a lies along X, hence the second try
  // with Up.
  if (d < -0.999999f) {
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.LengthSquared() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // At 90 degrees c has length 1 and w is 1, which normalises to 0.707 each, the sine and cosine
  // of the half angle.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value. Less than about 0.16 degrees counts
  // as 0, which lets RotateTowards land exactly on its target.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) nears zero here, and dividing by it would ruin the weights.
  if (d > 0.9995f) return Nlerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quat Quat::Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quat{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
              a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t}
      .Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = yaw(y) * pitch(x) * roll(z).
  float sinPitch = 2.0f * (w * x - y * z);
  float pitch, yaw, roll;
  // Looking straight up or down, yaw and roll turn about the same axis, so the whole turn is
  // reported as yaw.
  if (std::fabs(sinPitch) >= 0.99999f) {
    pitch = std::copysign(kPi / 2.0f, sinPitch);
    yaw = 2.0f * std::atan2(y, w);
    roll = 0;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  }
  // asin and atan2 give signed angles; -10 comes out as 350.
  auto wrap = [](float radians) { return Repeat(radians * kRad2Deg, 360.0f); };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace tl
