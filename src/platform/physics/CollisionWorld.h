#pragma once
// The engine's collision world: volumes on layers, queries and contact pairs. Bullet's
// collision module does the broad phase, the narrow phase and the sweeps behind this
// interface; which pairs count, and when, is decided here.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/Shape.h"

namespace tl {

inline constexpr BodyId kNoBody = 0;

struct BodyDesc {
  Shape shape;
  ShapePose pose;
  int layer = 0;
  bool trigger = false;
  // Moved on purpose (a kinematic body or a character): its touches with solid bodies are
  // reported. Touches between two bodies that are not moving are not.
  bool moving = false;
  // Parts of one thing (one object, or one body's colliders) never meet each other.
  uintptr_t group = 0;
  void* user = nullptr;
  // The layers whose bodies it may meet at all, on top of the collision matrix: a sensor that
  // looks for one kind of thing skips the pair tests with everything else.
  uint32_t meets = ~0u;
};

struct QueryFilter {
  uint32_t layerMask = ~0u;
  bool hitTriggers = true;
};

struct WorldHit {
  BodyId body;
  Vec3 point;
  Vec3 normal;
  float distance;
};

struct Penetration {
  BodyId body;
  Vec3 normal;  // the way out for the probe
  float depth;
};

class CollisionWorld {
 public:
  static constexpr float kMaxRayDistance = 1e5f;
  // Solid bodies closer than this touch: a character keeps a smaller gap to what it leans on.
  static constexpr float kContactOffset = 0.02f;

  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  BodyId Add(const BodyDesc& desc);
  // Reports the exits of the body's touches to `listener` while it still exists, then frees it.
  void Remove(BodyId body, ContactListener* listener);
  bool Contains(BodyId body) const;
  void* User(BodyId body) const;
  size_t Count() const;

  void SetPose(BodyId body, const ShapePose& pose);
  void SetShape(BodyId body, const Shape& shape);
  void SetLayer(BodyId body, int layer);
  void SetTrigger(BodyId body, bool trigger);
  void SetMoving(BodyId body, bool moving);
  void SetGroup(BodyId body, uintptr_t group);
  void SetMeets(BodyId body, uint32_t layers);
  ShapePose GetPose(BodyId body) const;
  const Shape& GetShape(BodyId body) const;
  int GetLayer(BodyId body) const;
  bool IsTrigger(BodyId body) const;
  void SetCollisionMatrix(const std::array<uint32_t, 32>& matrix);

  // `direction` need not be unit length; a zero direction hits nothing.
  std::optional<WorldHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  const QueryFilter& filter) const;
  // Every hit along the ray, nearest first.
  void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                  std::vector<WorldHit>& out) const;
  void OverlapSphere(Vec3 center, float radius, const QueryFilter& filter,
                     std::vector<BodyId>& out) const;
  Vec3 ClosestPoint(BodyId body, Vec3 point) const;

  // The first solid body that a body on `layer` would collide with when `shape` moves from
  // `from` to `to`; `ignore` and the bodies of its group are passed through. Surfaces the
  // motion leaves or slides along are not hits.
  std::optional<WorldHit> Sweep(const Shape& shape, const ShapePose& from, Vec3 to, int layer,
                                BodyId ignore) const;
  // Solid bodies that `shape` at `pose` overlaps.
  void Penetrations(const Shape& shape, const ShapePose& pose, int layer, BodyId ignore,
                    std::vector<Penetration>& out) const;

  // Finds the touching pairs and reports entries and exits.
  void DetectContacts(ContactListener& listener);
  bool Touching(BodyId a, BodyId b) const;

  // Defined in the module's private CollisionWorldImpl.h, which holds the Bullet objects.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tl
