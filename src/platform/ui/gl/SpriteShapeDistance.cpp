/*
 * Measures how far a point lies from the outline of one sprite shape, negative inside.
 * SpriteShapeDistance picks the helper by kind, with Triangle sharing the polygon code. The
 * helpers find the distance to a simple core, such as a circle line, a segment or a smaller box,
 * and subtract a radius or half thickness, which also rounds corners and ends.
 */
#include "platform/ui/gl/SpriteShapeDistance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/ui/gl/SpriteAsset.h"

namespace tl {
namespace {

// Nothing is drawn for a shape that cannot be; far outside everything.
constexpr float kOutside = 1e6f;

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
  float a = degrees * kDeg2Rad;
  return centre + Vec2{std::cos(a), std::sin(a)} * radius;
}

float Circle(const SpriteShape& s, Vec2 p) { return (p - s.center).Length() - s.radius; }

float Ring(const SpriteShape& s, Vec2 p) {
  float half = s.width * 0.5f;
  Vec2 d = p - s.center;
  float from = s.arcFrom, span = s.arcTo - s.arcFrom;
  // Reversed ends name the same arc: 90 to 0 becomes from 0 with span 90.
  if (span < 0) from = s.arcTo, span = -span;
  if (span >= 360) return std::fabs(d.Length() - s.radius) - half;
  float angle = std::atan2(d.y, d.x) * kRad2Deg - from;
  // Wraps the angle into one turn from the arc's start, so one comparison with span is enough: -90
  // becomes -90 + 360 = 270.
  angle -= 360 * std::floor(angle / 360);
  if (angle <= span) return std::fabs(d.Length() - s.radius) - half;
  // Beyond the arc the nearer end point counts, which gives the round ends.
  float toStart = (p - OnCircle(s.center, s.radius, from)).Length();
  float toEnd = (p - OnCircle(s.center, s.radius, from + span)).Length();
  return std::min(toStart, toEnd) - half;
}

float RoundedRect(const SpriteShape& s, Vec2 p) {
  if (s.size.x <= 0 || s.size.y <= 0) return kOutside;
  Vec2 q = p - s.center;
  float a = s.rotation * kDeg2Rad, c = std::cos(a), sn = std::sin(a);
  // Turns the point back by the rotation, so the rest can treat the box as upright.
  q = {q.x * c + q.y * sn, -q.x * sn + q.y * c};
  Vec2 half = s.size * 0.5f;
  float r = Clamp(s.radius, 0.0f, std::min(half.x, half.y));
  float dx = std::fabs(q.x) - half.x + r, dy = std::fabs(q.y) - half.y + r;
  float outside = Vec2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.Length();
  // Just one of the first two terms can be nonzero: the length outside the inner box, or the
  // negative depth within it. At the centre of a 20 by 10 box with radius 0, dx is -10 and dy -5,
  // giving -5.
  return outside + std::min(std::max(dx, dy), 0.0f) - r;
}

float Capsule(const SpriteShape& s, Vec2 p) {
  Vec2 pa = p - s.from, ba = s.to - s.from;
  float length2 = Vec2::Dot(ba, ba);
  // Equal ends leave no direction to project on; h = 0 then makes the capsule a circle.
  float h = length2 > 0 ? Clamp01(Vec2::Dot(pa, ba) / length2) : 0.0f;
  return (pa - ba * h).Length() - s.radius;
}

// The distance to the nearest edge, signed by the even-odd rule.
float Polygon(const std::vector<Vec2>& v, float rounding, Vec2 p) {
  size_t n = v.size();
  if (n < 3) return kOutside;
  float nearest = Vec2::Dot(p - v[0], p - v[0]), sign = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    float length2 = Vec2::Dot(e, e);
    Vec2 b = w - e * (length2 > 0 ? Clamp01(Vec2::Dot(w, e) / length2) : 0.0f);
    nearest = std::min(nearest, Vec2::Dot(b, b));
    // Flips the sign for each edge that crosses the point's height to its right, so an odd count
    // ends negative. Using >= at one end and < at the other counts a shared corner once.
    bool above = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
    if ((above && below && left) || (!above && !below && !left)) sign = -sign;
  }
  return sign * std::sqrt(nearest) - rounding;
}

}  // namespace

float SpriteShapeDistance(const SpriteShape& shape, Vec2 p) {
  switch (shape.shape) {
    case SpriteShapeKind::Circle:
      return Circle(shape, p);
    case SpriteShapeKind::Ring:
      return Ring(shape, p);
    case SpriteShapeKind::RoundedRect:
      return RoundedRect(shape, p);
    case SpriteShapeKind::Triangle:
    case SpriteShapeKind::Polygon:
      return Polygon(shape.points, shape.radius, p);
    case SpriteShapeKind::Capsule:
      return Capsule(shape, p);
  }
  return kOutside;
}

}  // namespace tl
