/*
 * Makes the layer table and the physics components known to the data layer, each component under a
 * string name.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/LayerTable.h"
#include "platform/data/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tl {

void RegisterPhysicsTypes() {
  LayerTable::Register();
  // The strings are independent of the C++ names, so renaming a class does not by itself change
  // its registered name.
  Types::Component<BoxCollider>("BoxCollider");
  Types::Component<SphereCollider>("SphereCollider");
  Types::Component<CapsuleCollider>("CapsuleCollider");
  Types::Component<CharacterController>("CharacterController");
  Types::Component<Rigidbody>("Rigidbody");
}

}  // namespace tl
