/*
 * Passes a body's placement on to its transform and refreshes the colliders on and below its
 * object when the body is switched on or off.
 */
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace tl {

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }
void Rigidbody::SetPosition(Vec3 position) { GetTransform().SetPosition(position); }
void Rigidbody::SetRotation(Quat rotation) { GetTransform().SetRotation(rotation); }

void Rigidbody::WhenEnabled() { RefreshColliders(); }
void Rigidbody::WhenDisabled() { RefreshColliders(); }

void Rigidbody::RefreshColliders() {
  PhysicsSystem& system = PhysicsSystem::Of(Engine::Current());
  // Colliders outside the world need no refresh: Register reads their group and moving state when
  // they enter.
  for (Collider* c : GetObject().GetComponentsInChildren<Collider>())
    if (c->InWorld()) system.Refresh(*c);
}

}  // namespace tl
