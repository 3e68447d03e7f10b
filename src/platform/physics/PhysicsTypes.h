#pragma once
// Registers the physics components with the data layer, so templates can carry them.

namespace tl {

void RegisterPhysicsTypes();

}  // namespace tl
