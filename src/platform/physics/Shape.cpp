/*
 * Finds nearest points and ray hits for boxes, spheres and capsules. Both public functions bring
 * the query into the shape's own space with the inverse pose, solve it there and rotate the result
 * back. Rotation and translation keep lengths, so distances need no conversion. The ray direction
 * must be a unit vector, because the sphere test leaves out its squared length.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

// Compared with a squared length: a ray whose part across the capsule's axis is shorter than 1e-6
// counts as parallel to it.
constexpr float kParallel = 1e-12f;

Vec3 Axis(int axis) {
  Vec3 a;
  a[axis] = 1;
  return a;
}

// Entry of a ray that starts outside the sphere.
std::optional<ShapeRayHit> RaySphere(Vec3 center, float radius, Vec3 origin, Vec3 direction) {
  // Solves t*t + 2*b*t + c = 0 for the smaller root. With radius 1 at the origin and a ray from z
  // = -3 along +z, b = -3, c = 8 and disc = 1, so t = 2 and the normal is -z.
  Vec3 m = origin - center;
  float b = Vec3::Dot(m, direction);
  float c = m.LengthSquared() - radius * radius;
  // c <= 0 means the start is inside or on the sphere, b > 0 that the ray leads away from it.
  if (c <= 0 || b > 0) return std::nullopt;
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  float t = std::max(0.0f, -b - std::sqrt(disc));
  return ShapeRayHit{t, (origin + direction * t - center) / radius};
}

std::optional<ShapeRayHit> RayBox(Vec3 halfExtents, Vec3 origin, Vec3 direction) {
  // Intersects the ray's spans between the three pairs of faces. For half extents of 1 and a ray
  // from z = -3 along +z, the z span is 2 to 4, so it enters at 2.
  float enter = 0, leave = kMaxFloat;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces, the ray never crosses them: it misses if it starts outside them,
    // and otherwise they set no limit.
    if (std::fabs(direction[i]) < 1e-9f) {
      if (std::fabs(origin[i]) > halfExtents[i]) return std::nullopt;
      continue;
    }
    float t0 = (-halfExtents[i] - origin[i]) / direction[i];
    float t1 = (halfExtents[i] - origin[i]) / direction[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    leave = std::min(leave, t1);
    // Also rejects a box behind the origin, whose leave is negative while enter starts at 0.
    if (enter > leave) return std::nullopt;
  }
  if (enterAxis < 0) return std::nullopt;  // the origin is inside
  Vec3 normal;
  normal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
  return ShapeRayHit{enter, normal};
}

std::optional<ShapeRayHit> RayCapsule(const Shape& s, Vec3 origin, Vec3 direction) {
  Vec3 axis = Axis(s.axis);
  float half = s.HalfSegment();
  // The nearest point of the inner segment decides whether the ray starts inside.
  float along = std::clamp(origin[s.axis], -half, half);
  if ((origin - axis * along).LengthSquared() <= s.radius * s.radius) return std::nullopt;

  // Starting outside every part, the first entry into the union is the earliest part entry.
  std::optional<ShapeRayHit> best = RaySphere(axis * half, s.radius, origin, direction);
  auto other = RaySphere(axis * -half, s.radius, origin, direction);
  if (other && (!best || other->distance < best->distance)) best = other;

  // Dropping the part along the axis turns the side into a circle. The rest of the direction is no
  // longer a unit vector, hence the factor a.
  Vec3 o = origin - axis * origin[s.axis];
  Vec3 d = direction - axis * direction[s.axis];
  float a = d.LengthSquared();
  if (a > kParallel) {
    float b = Vec3::Dot(o, d);
    float disc = b * b - a * (o.LengthSquared() - s.radius * s.radius);
    float t = disc >= 0 ? (-b - std::sqrt(disc)) / a : -1;
    float y = origin[s.axis] + direction[s.axis] * t;
    // The side test is for an endless cylinder; hits beyond the segment belong to the end spheres.
    // The -1 for a miss fails here too.
    if (t >= 0 && std::fabs(y) <= half && (!best || t < best->distance))
      best = ShapeRayHit{t, (o + d * t) / s.radius};
  }
  return best;
}

}  // namespace

Shape Shape::Box(Vec3 halfExtents) {
  Shape s;
  s.kind = Kind::Box;
  s.halfExtents = halfExtents;
  return s;
}

Shape Shape::Sphere(float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.radius = radius;
  return s;
}

Shape Shape::Capsule(float radius, float height, int axis) {
  Shape s;
  s.kind = Kind::Capsule;
  s.radius = radius;
  s.height = height;
  // The axis later serves as a vector index, so 5 becomes 2.
  s.axis = std::clamp(axis, 0, 2);
  return s;
}

// Height 2 with radius 0.5 gives 0.5; height 1 with radius 1 would give -0.5 and becomes 0.
float Shape::HalfSegment() const { return std::max(0.0f, height * 0.5f - radius); }

Vec3 ClosestPointOnShape(const Shape& shape, const ShapePose& pose, Vec3 point) {
  Vec3 local = Quat::Inverse(pose.rotation) * (point - pose.position);
  Vec3 closest = local;
  switch (shape.kind) {
    case Shape::Kind::Box:
      closest = Vec3::Min(Vec3::Max(local, -shape.halfExtents), shape.halfExtents);
      break;
    case Shape::Kind::Sphere:
    case Shape::Kind::Capsule: {
      // A sphere is handled as a capsule with a segment of length zero, so its axis does not
      // matter.
      float half = shape.kind == Shape::Kind::Capsule ? shape.HalfSegment() : 0;
      int axis = shape.kind == Shape::Kind::Capsule ? shape.axis : 1;
      Vec3 onSegment = Axis(axis) * std::clamp(local[axis], -half, half);
      Vec3 out = local - onSegment;
      float length = out.Length();
      if (length > shape.radius) closest = onSegment + out * (shape.radius / length);
      break;
    }
  }
  // Returns the caller's exact point, without the rounding of a trip through local space.
  if (closest == local) return point;
  return pose.position + pose.rotation * closest;
}

std::optional<ShapeRayHit> RaycastShape(const Shape& shape, const ShapePose& pose, Vec3 origin,
                                        Vec3 direction, float maxDistance) {
  Quat toLocal = Quat::Inverse(pose.rotation);
  Vec3 o = toLocal * (origin - pose.position);
  Vec3 d = toLocal * direction;
  std::optional<ShapeRayHit> hit;
  switch (shape.kind) {
    case Shape::Kind::Box:
      hit = RayBox(shape.halfExtents, o, d);
      break;
    case Shape::Kind::Sphere:
      hit = RaySphere({}, shape.radius, o, d);
      break;
    case Shape::Kind::Capsule:
      hit = RayCapsule(shape, o, d);
      break;
  }
  if (!hit || hit->distance > maxDistance) return std::nullopt;
  hit->normal = pose.rotation * hit->normal;
  return hit;
}

}  // namespace tl
