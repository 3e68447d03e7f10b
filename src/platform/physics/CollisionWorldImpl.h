#pragma once
// Private to the physics module: the Bullet objects behind CollisionWorld.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/CollisionWorld.h"

namespace tl {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform ToBullet(const ShapePose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                     ToBullet(p.position));
}
std::unique_ptr<btConvexShape> MakeBulletShape(const Shape& shape);

struct CollisionWorld::Impl {
  struct Body {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btConvexShape> bulletShape;
    BodyDesc desc;
    uint32_t generation = 0;
    bool used = false;
  };

  // Decides which broad-phase pairs get a narrow phase at all.
  struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const Impl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    const Impl& impl;
  };

  Impl();
  ~Impl();

  Body* Find(BodyId id);
  const Body* Find(BodyId id) const;
  BodyId IdOf(const Body& body) const;
  // Nothing for the temporary probes that queries use.
  const Body* BodyOf(const btCollisionObject* object) const;
  bool Collides(int layerA, int layerB) const { return matrix[layerA] >> layerB & 1u; }
  bool Meet(const Body& a, const Body& b) const {
    return (a.desc.meets >> b.desc.layer & 1u) && (b.desc.meets >> a.desc.layer & 1u) &&
           Collides(a.desc.layer, b.desc.layer) && !SameGroup(a, b);
  }
  bool SameGroup(const Body& a, const Body& b) const {
    return a.desc.group && a.desc.group == b.desc.group;
  }
  bool Passes(const Body& body, const QueryFilter& filter) const {
    return (filter.layerMask >> body.desc.layer & 1u) && (filter.hitTriggers || !body.desc.trigger);
  }
  // Pairs are filtered when they form, so a change of the rules re-enters the body.
  void Reinsert(Body& body);
  // Brings the pair cache up to date for the step: drops the pairs whose bounds parted and
  // forms the new ones around the bodies that report anything.
  void UpdatePairs();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  PairFilter filter{*this};
  std::vector<Body> bodies;
  std::vector<int> freeSlots;
  std::array<uint32_t, 32> matrix;
  ContactTracker contacts;
  size_t count = 0;
};

}  // namespace tl
