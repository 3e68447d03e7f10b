/*
 * Works out where an upright capsule ends up, without changing the world or keeping state between
 * calls. Move first frees the capsule from overlaps, then Attempt splits the displacement into an
 * optional raise, a horizontal slide and a vertical leg. Only the downward leg can set grounded,
 * while the flags gather hits from the slides and the descent. Sweeps look skinWidth beyond the
 * motion and stop that far short of a hit, which keeps the gap for the next sweep.
 */
#include "platform/physics/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

// Motion left over after this many passes is dropped.
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
constexpr float kMinMove = 1e-6f;

}  // namespace

// minWalkableY_ is the upward part of the normal on the steepest walkable slope. A limit of 45
// degrees gives about 0.7071, less 1e-4 so that rounding does not reject a slope right at the
// limit.
CapsuleMover::CapsuleMover(const CollisionWorld& world, const CapsuleMoverSettings& settings)
    : world_(world),
      settings_(settings),
      shape_(Shape::Capsule(settings.radius, settings.height, 1)),
      minWalkableY_(std::cos(Clamp(settings.slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f) {}

CapsuleMove CapsuleMover::Move(Vec3 center, Vec3 displacement, bool wasGrounded) const {
  Vec3 start = Depenetrate(center);
  bool horizontal = displacement.x * displacement.x + displacement.z * displacement.z > 1e-12f;
  // A rising capsule takes no step, so whenever Attempt raises it, Descend brings it down again.
  bool canStep = wasGrounded && horizontal && settings_.stepOffset > 0 && displacement.y <= 0;
  CapsuleMove move = Attempt(start, displacement, canStep ? settings_.stepOffset : 0);
  // A step is taken only onto walkable ground; otherwise the plain move stands.
  if (canStep && !move.grounded && move.position.y > start.y + 1e-4f)
    move = Attempt(start, displacement, 0);
  return move;
}

CapsuleMove CapsuleMover::Attempt(Vec3 start, Vec3 displacement, float step) const {
  CapsuleMove move;
  Vec3 pos = start;
  float raised = 0;
  if (step > 0) {
    auto ceiling = Cast(pos, pos + Vec3::Up() * (step + settings_.skinWidth));
    // With step 0.3 and skin 0.01, a ceiling hit at 0.15 limits the raise to 0.14.
    raised = ceiling ? Clamp(ceiling->distance - settings_.skinWidth, 0.0f, step) : step;
    pos.y += raised;
  }
  pos = Slide(pos, {displacement.x, 0, displacement.z}, true, move);
  // The raise is taken back together with the fall: raised 0.3 and y -0.1 give 0.4 down. Zero goes
  // to Descend too, so a purely horizontal move still finds its ground.
  float down = raised - displacement.y;
  if (down < 0)
    pos = Slide(pos, Vec3::Up() * -down, false, move);
  else
    pos = Descend(pos, down, move);
  move.position = pos;
  return move;
}

Vec3 CapsuleMover::Depenetrate(Vec3 center) const {
  std::vector<Penetration> found;
  for (int i = 0; i < kMaxDepenetrations; ++i) {
    world_.Penetrations(shape_, {center, {}}, settings_.layer, settings_.self, found);
    if (found.empty()) break;
    auto deepest = std::max_element(found.begin(), found.end(),
                                    [](auto& a, auto& b) { return a.depth < b.depth; });
    // The normal points from the solid to the capsule. Only the deepest overlap is resolved before
    // probing again, since that push may clear or alter the others.
    center += deepest->normal * (deepest->depth + settings_.skinWidth);
  }
  return center;
}

Vec3 CapsuleMover::Slide(Vec3 center, Vec3 motion, bool flatWalls, CapsuleMove& move) const {
  Vec3 remaining = motion;
  Vec3 previousNormal;
  for (int i = 0; i < kMaxSlides; ++i) {
    float length = remaining.Length();
    if (length < kMinMove) break;
    Vec3 dir = remaining / length;
    auto hit = Cast(center, center + dir * (length + settings_.skinWidth));
    if (!hit) return center + remaining;
    // For a length of 1, a hit at 0.6 and skin 0.01, the capsule travels 0.59 and 0.41 is left to
    // be redirected along the surface.
    float travel = Clamp(hit->distance - settings_.skinWidth, 0.0f, length);
    center += dir * travel;
    Classify(*hit, center, move);
    Vec3 normal = hit->normal;
    if (flatWalls && !Walkable(normal)) normal = Vec3{normal.x, 0, normal.z}.Normalized();
    if (normal == Vec3{}) break;
    remaining = dir * (length - travel);
    remaining -= normal * Vec3::Dot(remaining, normal);
    // Between two surfaces the only way on is along their crease.
    if (i > 0 && Vec3::Dot(remaining, previousNormal) < 0) {
      Vec3 crease = Vec3::Cross(previousNormal, normal).Normalized();
      remaining = crease * Vec3::Dot(remaining, crease);
    }
    // Stops once the redirected motion no longer advances along the requested one, so corners do
    // not throw the capsule back.
    if (Vec3::Dot(remaining, motion) <= 0) break;
    previousNormal = normal;
  }
  return center;
}

Vec3 CapsuleMover::Descend(Vec3 center, float distance, CapsuleMove& move) const {
  // Probe a little further than the motion, so that resting on the ground counts.
  float probe = distance + settings_.skinWidth * 2;
  auto hit = Cast(center, center + Vec3::Down() * probe);
  if (!hit) return center + Vec3::Down() * distance;
  // The clamp keeps the extra probe length out of the motion. With distance 0 and skin 0.01,
  // ground at 0.01 is within the 0.02 probe: travel is 0 and the capsule counts as grounded.
  float travel = Clamp(hit->distance - settings_.skinWidth, 0.0f, distance);
  center += Vec3::Down() * travel;
  Classify(*hit, center, move);
  if (Walkable(hit->normal)) {
    move.grounded = true;
    return center;
  }
  // Too steep to stand on: slide down along it.
  Vec3 rest = Vec3::Down() * (distance - travel);
  // grounded stays false even if this slide ends on walkable ground.
  return Slide(center, rest - hit->normal * Vec3::Dot(rest, hit->normal), false, move);
}

std::optional<WorldHit> CapsuleMover::Cast(Vec3 from, Vec3 to) const {
  return world_.Sweep(shape_, {from, {}}, to, settings_.layer, settings_.self);
}

bool CapsuleMover::Walkable(Vec3 normal) const { return normal.y >= minWalkableY_; }

void CapsuleMover::Classify(const WorldHit& hit, Vec3 center, CapsuleMove& move) const {
  // The bounds are the ends of the capsule's inner segment: with half 0.5 and the centre at y 1,
  // points under 0.5 are below, points over 1.5 above, the rest sides.
  float half = shape_.HalfSegment();
  if (hit.point.y < center.y - half)
    move.flags |= kCollidedBelow;
  else if (hit.point.y > center.y + half)
    move.flags |= kCollidedAbove;
  else
    move.flags |= kCollidedSides;
}

}  // namespace tl
