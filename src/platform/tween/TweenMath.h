#pragma once
// The arithmetic value tweens need, per value type: blending (unclamped, for overshooting
// eases and incremental loops), adding a relative amount, and offsetting by a vector.
#include <algorithm>
#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
struct TweenMath {
  static T Blend(T a, T b, float s) { return a + (b - a) * s; }
  static T Add(T a, T b) { return a + b; }
  static T Offset(T a, Vec3 offset) { return a + offset; }
};

template <>
struct TweenMath<int> {
  static int Blend(int a, int b, float s) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * s));
  }
  static int Add(int a, int b) { return a + b; }
};

template <>
struct TweenMath<Color> {
  static Color Blend(Color a, Color b, float s) {
    return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s,
            a.a + (b.a - a.a) * s};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

// Rotations turn along the shortest arc; s beyond 1 keeps turning about the same axis.
template <>
struct TweenMath<Quat> {
  static Quat Blend(Quat a, Quat b, float s) {
    Quat d = Quat::Inverse(a) * b;
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    float half = std::acos(std::clamp(d.w, -1.0f, 1.0f));
    float sinHalf = std::sin(half);
    if (sinHalf < 1e-6f) return a;
    Vec3 axis{d.x / sinHalf, d.y / sinHalf, d.z / sinHalf};
    return (a * Quat::AngleAxis(2 * half * kRad2Deg * s, axis)).Normalized();
  }
  static Quat Add(Quat a, Quat b) { return (a * b).Normalized(); }
  static Quat Offset(Quat a, Vec3 eulerDegrees) {
    return (a * Quat::Euler(eulerDegrees)).Normalized();
  }
};

}  // namespace tl
