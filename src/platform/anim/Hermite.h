#pragma once
// Cubic Hermite interpolation, shared by curves and clip tracks.

namespace tl {

// Value at s in [0, 1] between p0 and p1, with tangents m0 and m1 already scaled by the span.
template <class T>
T Hermite(const T& p0, const T& m0, const T& p1, const T& m1, float s) {
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
}

}  // namespace tl
