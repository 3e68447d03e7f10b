// Ray casts, overlaps, sweeps and penetration probes of CollisionWorld.
#include <algorithm>

#include "platform/physics/CollisionWorld.h"
#include "platform/physics/CollisionWorldImpl.h"

namespace tl {
namespace {

using Body = CollisionWorld::Impl::Body;

// Bullet finds the candidates along the ray; the exact test is ours.
struct RayCandidates : btBroadphaseRayCallback {
  // Fills the fields Bullet's tree walk reads to test boxes against the ray. A zero component gets
  // a huge inverse in place of a division by zero: direction (0, -1, 0) gives a y inverse of -1
  // with its sign set, and large x and z inverses. The direction must have unit length so that
  // m_lambda_max is a distance.
  RayCandidates(const CollisionWorld::Impl& w, Vec3 origin, Vec3 direction, float maxDistance,
                const QueryFilter& filter, bool nearestOnly)
      : w(w), origin(origin), direction(direction), filter(filter), nearestOnly(nearestOnly) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = maxDistance;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const Body* b = w.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Returning true on each path lets the walk go on to the remaining candidates.
    if (!b || !w.Passes(*b, filter)) return true;
    // In nearest mode m_lambda_max has already shrunk to the best distance so far, which also
    // shortens this exact test.
    auto hit = RaycastShape(b->desc.shape, b->desc.pose, origin, direction, m_lambda_max);
    if (!hit) return true;
    WorldHit found{w.IdOf(*b), origin + direction * hit->distance, hit->normal, hit->distance};
    if (!nearestOnly) {
      hits.push_back(found);
    } else if (hits.empty() || found.distance < hits[0].distance ||
               (found.distance == hits[0].distance && found.body < hits[0].body)) {
      // Keeps at most one hit. At equal distance the lower body id wins, so the result does not
      // depend on the order in which the tree is walked.
      hits.assign(1, found);
      m_lambda_max = found.distance;  // farther candidates cannot win
    }
    return true;
  }

  const CollisionWorld::Impl& w;
  Vec3 origin, direction;
  QueryFilter filter;
  bool nearestOnly;
  std::vector<WorldHit> hits;
};

// The broadphase only compares boxes, so process measures the distance to the real shape. Squares
// avoid a root: with radius 2, a closest point 1.5 away passes as 2.25 against 4. A centre inside
// the shape is its own closest point and passes at distance 0.
struct SphereCandidates : btBroadphaseAabbCallback {
  SphereCandidates(const CollisionWorld::Impl& w, Vec3 center, float radius,
                   const QueryFilter& filter, std::vector<BodyId>& out)
      : w(w), center(center), radius(radius), filter(filter), out(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const Body* b = w.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || !w.Passes(*b, filter)) return true;
    Vec3 closest = ClosestPointOnShape(b->desc.shape, b->desc.pose, center);
    if ((closest - center).LengthSquared() <= radius * radius) out.push_back(w.IdOf(*b));
    return true;
  }

  const CollisionWorld::Impl& w;
  Vec3 center;
  float radius;
  QueryFilter filter;
  std::vector<BodyId>& out;
};

// Whether `b` stops a probe on `layer` that stands for `self` (which may be no body).
bool Blocks(const CollisionWorld::Impl& w, const Body* b, int layer, const Body* self) {
  // Triggers stop nothing, and layers that do not collide let the probe through. Without a self
  // the group test is skipped; with one, colliders of the same group do not block, such as others
  // under the same rigid body.
  if (!b || b->desc.trigger || b == self || !w.Collides(layer, b->desc.layer)) return false;
  return !self || !w.SameGroup(*self, *b);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const CollisionWorld::Impl& w, const btVector3& from, const btVector3& to,
                int layer, const Body* self)
      : ClosestConvexResultCallback(from, to), w(w), layer(layer), self(self) {}

  // Unwanted bodies are rejected before the shape test, so they cannot hide a solid behind them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(w, w.BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), layer, self);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    // The normal may arrive in the hit object's own space and must be turned into world space
    // before it is compared with the motion.
    btVector3 n = inWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the motion leaves or runs along does not stop it.
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, inWorld);
  }

  const CollisionWorld::Impl& w;
  int layer;
  const Body* self;
};

// Collects the overlaps between a probe and the solids that block it. A body can appear more than
// once, as each contact point adds its own entry.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const CollisionWorld::Impl& w, const btCollisionObject* probe, int layer,
                      const Body* self, std::vector<Penetration>& out)
      : w(w), probe(probe), layer(layer), self(self), out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(w, w.BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), layer, self);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet gives overlap as a negative distance; zero or more means the shapes are near or just
    // touching, which is no penetration.
    if (cp.getDistance() >= 0) return 0;
    // The probe can be either side of the pair. The normal is flipped when it is B, so the result
    // points from the other body to the probe, the way CapsuleMover pushes. A distance of -0.05
    // becomes a depth of 0.05.
    bool probeIsA = w0->getCollisionObject() == probe;
    const Body* other = w.BodyOf((probeIsA ? w1 : w0)->getCollisionObject());
    if (!other) return 0;
    Vec3 normal = FromBullet(cp.m_normalWorldOnB);  // from B towards A
    out.push_back({w.IdOf(*other), probeIsA ? normal : -normal, -cp.getDistance()});
    return 0;
  }

  const CollisionWorld::Impl& w;
  const btCollisionObject* probe;
  int layer;
  const Body* self;
  std::vector<Penetration>& out;
};

bool NormalizeRay(Vec3& direction, float& maxDistance) {
  float length = direction.Length();
  // The negated test also rejects a NaN distance, which a plain comparison with <= 0 would let
  // through.
  if (length < 1e-6f || !(maxDistance > 0)) return false;
  // The distance is not rescaled with the direction: (0, 0, 5) with distance 10 still reaches 10
  // units, not 50.
  direction /= length;
  maxDistance = std::min(maxDistance, CollisionWorld::kMaxRayDistance);
  return true;
}

}  // namespace

std::optional<WorldHit> CollisionWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const QueryFilter& filter) const {
  if (!NormalizeRay(direction, maxDistance)) return std::nullopt;
  RayCandidates rays(*impl_, origin, direction, maxDistance, filter, true);
  impl_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + direction * maxDistance), rays);
  if (rays.hits.empty()) return std::nullopt;
  return rays.hits[0];
}

void CollisionWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                const QueryFilter& filter, std::vector<WorldHit>& out) const {
  // Cleared before the ray is checked, so an unusable ray leaves an empty list and not the
  // previous results.
  out.clear();
  if (!NormalizeRay(direction, maxDistance)) return;
  RayCandidates rays(*impl_, origin, direction, maxDistance, filter, false);
  impl_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + direction * maxDistance), rays);
  out = std::move(rays.hits);
  // Hits arrive in tree order; sorting by distance and then by id gives the caller a repeatable
  // order.
  std::sort(out.begin(), out.end(), [](const WorldHit& a, const WorldHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.body < b.body;
  });
}

void CollisionWorld::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter,
                                   std::vector<BodyId>& out) const {
  out.clear();
  // A radius of 0 is allowed and finds the shapes that contain or touch the point.
  if (radius < 0) return;
  btVector3 extent(radius, radius, radius);
  SphereCandidates spheres(*impl_, center, radius, filter, out);
  impl_->broadphase.aabbTest(ToBullet(center) - extent, ToBullet(center) + extent, spheres);
  // Sorted by id, so the order does not depend on the tree.
  std::sort(out.begin(), out.end());
}

Vec3 CollisionWorld::ClosestPoint(BodyId id, Vec3 point) const {
  const Impl::Body* b = impl_->Find(id);
  // An id that names no body gives the point back, the same answer as for a point inside the
  // volume.
  return b ? ClosestPointOnShape(b->desc.shape, b->desc.pose, point) : point;
}

std::optional<WorldHit> CollisionWorld::Sweep(const Shape& shape, const ShapePose& from, Vec3 to,
                                              int layer, BodyId ignore) const {
  Vec3 motion = to - from.position;
  float length = motion.Length();
  // Too short a motion counts as no hit, even if the shape already overlaps something.
  if (length < 1e-6f) return std::nullopt;
  auto probe = MakeBulletShape(shape);
  btTransform start = ToBullet(from);
  btTransform end = ToBullet(ShapePose{to, from.rotation});
  // The layer is clamped to 0 to 31, so an out-of-range value uses the nearest valid layer.
  SweepCallback sweep(*impl_, start.getOrigin(), end.getOrigin(), std::clamp(layer, 0, 31),
                      impl_->Find(ignore));
  impl_->world.convexSweepTest(probe.get(), start, end, sweep);
  if (!sweep.hasHit()) return std::nullopt;
  const Body* b = impl_->BodyOf(sweep.m_hitCollisionObject);
  if (!b) return std::nullopt;
  // Bullet reports how far along the motion the hit came: a fraction of 0.25 over a length of 8 is
  // a distance of 2.
  return WorldHit{impl_->IdOf(*b), FromBullet(sweep.m_hitPointWorld),
                  FromBullet(sweep.m_hitNormalWorld).Normalized(),
                  sweep.m_closestHitFraction * length};
}

void CollisionWorld::Penetrations(const Shape& shape, const ShapePose& pose, int layer,
                                  BodyId ignore, std::vector<Penetration>& out) const {
  out.clear();
  auto probeShape = MakeBulletShape(shape);
  // The probe is a temporary object that is not added to the world. It only points at probeShape,
  // which therefore has to live until the contact test is done.
  btCollisionObject probe;
  probe.setCollisionShape(probeShape.get());
  probe.setWorldTransform(ToBullet(pose));
  PenetrationCallback contacts(*impl_, &probe, std::clamp(layer, 0, 31), impl_->Find(ignore), out);
  impl_->world.contactTest(&probe, contacts);
}

}  // namespace tl
