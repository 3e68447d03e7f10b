#pragma once
// Moves an upright capsule through the collision world by collide-and-slide: each leg of
// the motion is swept, stops a small gap short of what it meets and slides along it. A
// grounded capsule steps up onto ledges no higher than its step offset.
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/CollisionWorld.h"

namespace tl {

struct CapsuleMoverSettings {
  float radius = 0.5f;
  float height = 2;
  float stepOffset = 0.3f;
  float slopeLimit = 45;    // degrees: steeper ground is a wall
  float skinWidth = 0.01f;  // gap kept to what the capsule touches
  int layer = 0;
  BodyId self = kNoBody;  // the capsule's own body, which it never meets
};

struct CapsuleMove {
  Vec3 position;  // the capsule's centre
  bool grounded = false;
  uint8_t flags = kCollidedNone;
};

class CapsuleMover {
 public:
  CapsuleMover(const CollisionWorld& world, const CapsuleMoverSettings& settings);
  CapsuleMove Move(Vec3 center, Vec3 displacement, bool wasGrounded) const;

 private:
  CapsuleMove Attempt(Vec3 start, Vec3 displacement, float step) const;
  // Pushes the capsule out of solids that moved into it.
  Vec3 Depenetrate(Vec3 center) const;
  // With flatWalls a steep surface is met as a vertical wall, so sliding never lifts.
  Vec3 Slide(Vec3 center, Vec3 motion, bool flatWalls, CapsuleMove& move) const;
  Vec3 Descend(Vec3 center, float distance, CapsuleMove& move) const;
  std::optional<WorldHit> Cast(Vec3 from, Vec3 to) const;
  bool Walkable(Vec3 normal) const;
  void Classify(const WorldHit& hit, Vec3 center, CapsuleMove& move) const;

  const CollisionWorld& world_;
  CapsuleMoverSettings settings_;
  Shape shape_;
  float minWalkableY_;
};

}  // namespace tl
