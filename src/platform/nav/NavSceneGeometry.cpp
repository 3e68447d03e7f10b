/*
 * Turns the colliders of active NavStatic markers into boxes and prisms for the navmesh bake.
 * Gather picks the colliders that count for each marker, and AddCollider converts them one at a
 * time with that marker's surface kind.
 */
#include "platform/nav/NavSceneGeometry.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavStatic.h"
#include "platform/physics/Collider.h"

namespace tl {

NavGeometry NavSceneGeometry::Gather(const Engine& engine) {
  NavGeometry geometry;
  for (NavStatic* mark : engine.FindObjectsOfType<NavStatic>()) {
    if (!mark->IsActiveAndEnabled()) continue;
    SceneObject& object = mark->GetObject();
    std::vector<Collider*> colliders = mark->IncludeChildren()
                                           ? object.GetComponentsInChildren<Collider>()
                                           : object.GetComponents<Collider>();
    for (Collider* c : colliders) {
      // A collider belongs to its nearest marker only, so nested markers never add it twice.
      if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
      // A nested marker with IncludeChildren off still claims what is below it, so those colliders
      // are left out.
      if (c->GetObject().GetComponentInParent<NavStatic>() != mark) continue;
      AddCollider(geometry, *c, mark->Surface());
    }
  }
  return geometry;
}

void NavSceneGeometry::AddCollider(NavGeometry& geometry, const Collider& collider,
                                   NavSurface surface) {
  Shape shape = collider.WorldShape();
  ShapePose pose = collider.WorldPose();
  // The scale is 1, so the shape's dimensions are used exactly as WorldShape gives them.
  Mat4 place = Mat4::TRS(pose.position, pose.rotation, {1, 1, 1});
  switch (shape.kind) {
    case Shape::Kind::Box:
      geometry.AddBox({0, 0, 0}, shape.halfExtents, place, surface);
      break;
    case Shape::Kind::Sphere:
      geometry.AddPrism(shape.radius, shape.radius, 1, place, surface);
      break;
    case Shape::Kind::Capsule:
      // Adding the radius covers the round caps: half segment 0.5 and radius 0.5 give 1.
      geometry.AddPrism(shape.radius, shape.HalfSegment() + shape.radius, shape.axis, place,
                        surface);
      break;
  }
}

}  // namespace tl
