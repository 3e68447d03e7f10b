/*
 * Answers physics queries against the current engine's collision world. Each query syncs
 * transforms, passes the layer mask and trigger choice on as a filter, and turns the body ids that
 * come back into colliders. No results are kept between calls.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace tl {
namespace {

// The queries get their system only from here, so none of them can reach the world without syncing
// first.
const PhysicsSystem& SyncedSystem() {
  PhysicsSystem& system = PhysicsSystem::Of(Engine::Current());
  system.SyncTransforms();
  return system;
}

QueryFilter FilterOf(uint32_t layerMask, TriggerHits triggers) {
  return {layerMask, triggers == TriggerHits::Include};
}

RayHit ToRayHit(const PhysicsSystem& system, const WorldHit& hit) {
  return {hit.point, hit.normal, hit.distance, system.ColliderOf(hit.body)};
}

}  // namespace

std::optional<RayHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                       uint32_t layerMask, TriggerHits triggers) {
  const PhysicsSystem& system = SyncedSystem();
  auto hit = system.World().Raycast(origin, direction, maxDistance, FilterOf(layerMask, triggers));
  if (!hit) return std::nullopt;
  return ToRayHit(system, *hit);
}

// The world returns hits nearest first, and converting them one by one keeps that order.
std::vector<RayHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                        uint32_t layerMask, TriggerHits triggers) {
  const PhysicsSystem& system = SyncedSystem();
  std::vector<WorldHit> hits;
  system.World().RaycastAll(origin, direction, maxDistance, FilterOf(layerMask, triggers), hits);
  std::vector<RayHit> out;
  out.reserve(hits.size());
  for (const WorldHit& hit : hits) out.push_back(ToRayHit(system, hit));
  return out;
}

// Gives one entry for each body found, in the world's order, without merging or dropping any; no
// overlap gives an empty list.
std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              TriggerHits triggers) {
  const PhysicsSystem& system = SyncedSystem();
  std::vector<BodyId> bodies;
  system.World().OverlapSphere(center, radius, FilterOf(layerMask, triggers), bodies);
  std::vector<Collider*> out;
  out.reserve(bodies.size());
  for (BodyId body : bodies) out.push_back(system.ColliderOf(body));
  return out;
}

void Physics::SyncTransforms() { PhysicsSystem::Of(Engine::Current()).SyncTransforms(); }

}  // namespace tl
