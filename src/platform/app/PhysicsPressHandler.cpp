/*
 * Picks the object whose collider a ray hits first, or null when there is none.
 */
#include "platform/app/PhysicsPressHandler.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace tl {

SceneObject* PhysicsPressHandler::PickObject(const Ray& ray, int layerMask, float maxDistance) {
  // A mask of -1 becomes all bits set, and the AND then leaves exactly the default layers; a
  // caller can narrow that set but not widen it.
  auto mask = static_cast<uint32_t>(layerMask) & Physics::kDefaultLayers;
  auto hit = Physics::Raycast(ray.origin, ray.direction, maxDistance, mask);
  if (!hit || !hit->collider) return nullptr;
  return &hit->collider->GetObject();
}

}  // namespace tl
