#pragma once
// Scalar helpers with the conventions the game relies on.
#include <cmath>

namespace tl {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kMaxFloat = 3.40282347e+38f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Hermite ease between two edges: 0 below edge0, 1 above edge1.
constexpr float SmoothStep(float edge0, float edge1, float x) {
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
constexpr float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta);
// Wraps t into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Rounds to the nearest integer, a half to the even neighbour (84.5 -> 84, 85.5 -> 86); values
// beyond the int range give its ends, NaN gives 0.
int RoundHalfToEven(float v);
// Sums that stop at the ends of the int range instead of wrapping: stored counts (money,
// levels) can be anything a file says.
int SaturatingAdd(int a, int b);
int SaturatingSubtract(int a, int b);
inline bool Approximately(float a, float b, float epsilon = 1e-5f) {
  return std::fabs(a - b) <= epsilon;
}

}  // namespace tl
