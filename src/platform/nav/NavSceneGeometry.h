#pragma once
// Gathers the colliders of marked static objects (NavStatic) into bake geometry.
#include "platform/nav/NavGeometry.h"

namespace tl {

class Collider;
class Engine;

class NavSceneGeometry {
 public:
  // Every active marked object of the engine's loaded scenes.
  static NavGeometry Gather(const Engine& engine);
  static void AddCollider(NavGeometry& geometry, const Collider& collider, NavSurface surface);
};

}  // namespace tl
