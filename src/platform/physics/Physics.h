#pragma once
// Queries of the current engine's physics world. Moved objects are brought in first, so a
// query right after a move sees the object where it now is.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/RayHit.h"

namespace tl {

class Collider;

enum class TriggerHits { Include, Ignore };

class Physics {
 public:
  // Every layer but "Ignore Raycast".
  static constexpr uint32_t kDefaultLayers = ~Layers::Bit(Layers::kIgnoreRaycast);
  static constexpr float kInfinity = 1e30f;

  // The nearest hit along the ray. A ray that starts inside a collider does not hit it.
  static std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = kDefaultLayers,
                                       TriggerHits triggers = TriggerHits::Include);
  // Every hit along the ray, nearest first.
  static std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                        uint32_t layerMask = kDefaultLayers,
                                        TriggerHits triggers = TriggerHits::Include);
  // Colliders the sphere touches or contains.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              uint32_t layerMask = kDefaultLayers,
                                              TriggerHits triggers = TriggerHits::Include);
  static void SyncTransforms();
};

}  // namespace tl
