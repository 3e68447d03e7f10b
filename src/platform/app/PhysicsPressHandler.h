#pragma once
// Presses that miss the interface find their world object through a physics ray cast.
#include "platform/ui/WorldPressHandler.h"

namespace tl {

class PhysicsPressHandler : public WorldPressHandler {
 public:
  SceneObject* PickObject(const Ray& ray, int layerMask, float maxDistance) override;
};

}  // namespace tl
