/*
 * Ties a collision volume to the physics system: enabling registers it, disabling unregisters it,
 * and setters refresh it while it is in the world. Setters called outside the world only store the
 * value.
 */
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeInfo.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace tl {

Collider::~Collider() {
  if (!InWorld()) return;
  // Uses Find and checks for null, since a collider may be destroyed when there is no physics
  // system to tell.
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->Forget(*this);
}

void Collider::Describe(Fields<Collider>& f) {
  f.Field("center", &Collider::center_)
      .Field("isTrigger", &Collider::trigger_)
      .Field("meetsLayers", &Collider::meetsLayers_);
}

void Collider::SetCenter(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (InWorld()) PhysicsSystem::Of(Engine::Current()).Refresh(*this);
}

void Collider::SetMeetsLayers(int mask) {
  if (meetsLayers_ == mask) return;
  meetsLayers_ = mask;
  if (InWorld()) PhysicsSystem::Of(Engine::Current()).Refresh(*this);
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
  return ClosestPointOnShape(WorldShape(), WorldPose(), point);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The search starts at the collider's own object and goes upwards. A disabled body is passed
  // over, so an active one further up can still be found.
  for (SceneObject* o = &GetObject(); o; o = o->Parent())
    if (auto* body = o->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

ShapePose Collider::WorldPose() const {
  const Transform& t = GetTransform();
  // Scale is left out of the pose; the derived WorldShape applies it to the dimensions.
  return {t.TransformPoint(center_), t.Rotation()};
}

void Collider::WhenEnabled() { PhysicsSystem::Of(Engine::Current()).Register(*this); }

void Collider::WhenDisabled() {
  if (InWorld()) PhysicsSystem::Of(Engine::Current()).Unregister(*this);
}

void Collider::ShapeChanged() {
  if (InWorld()) PhysicsSystem::Of(Engine::Current()).Refresh(*this);
}

uintptr_t Collider::Group() const {
  Rigidbody* body = AttachedRigidbody();
  // An address serves as the group key: colliders below one active body share its object's
  // address, and those without a body share their own object's.
  return reinterpret_cast<uintptr_t>(body ? &body->GetObject() : &GetObject());
}

bool Collider::MovedOnPurpose() const { return AttachedRigidbody() != nullptr; }

}  // namespace tl
