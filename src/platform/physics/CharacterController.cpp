/*
 * Moves its object by running a CapsuleMover over the physics world and applying the result to the
 * transform. Each successful Move feeds its grounded state into the next one, where it decides
 * whether stepping up is allowed. Flags and velocity describe the latest move only.
 */
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeInfo.h"
#include "platform/physics/CapsuleMover.h"
#include "platform/physics/PhysicsSystem.h"

namespace tl {

void CharacterController::Describe(Fields<CharacterController>& f) {
  auto base = f.AsBase<Collider>();
  Collider::Describe(base);
  f.Field("radius", &CharacterController::radius_)
      .Field("height", &CharacterController::height_)
      .Field("stepOffset", &CharacterController::stepOffset_)
      .Field("slopeLimit", &CharacterController::slopeLimit_)
      .Field("skinWidth", &CharacterController::skinWidth_);
}

uint8_t CharacterController::Move(Vec3 displacement) {
  // The early return leaves the grounded state, flags and velocity of the last real move in place.
  if (!InWorld()) {
    if (!warnedOutsideWorld_) {
      warnedOutsideWorld_ = true;
      Log::Warning("'{}': a disabled or inactive character controller does not move",
                   GetObject().Name());
    }
    return kCollidedNone;
  }
  PhysicsSystem& system = PhysicsSystem::Of(Engine::Current());
  // Transforms changed since the last sync must reach the world first, or the sweep would meet
  // solids at old places. The second sync below does the same for this object's new position.
  system.SyncTransforms();
  Shape shape = WorldShape();
  CapsuleMoverSettings settings{shape.radius, shape.height,        stepOffset_, slopeLimit_,
                                skinWidth_,   GetObject().Layer(), Body()};
  Vec3 from = WorldPose().position;
  CapsuleMove move = CapsuleMover(system.World(), settings).Move(from, displacement, grounded_);
  // The mover works on the capsule's centre, which may be offset from the object's origin, so the
  // difference is applied and not the position itself.
  Vec3 delta = move.position - from;
  Transform& t = GetTransform();
  t.SetPosition(t.Position() + delta);
  system.SyncTransforms();
  grounded_ = move.grounded;
  flags_ = move.flags;
  float dt = Time::DeltaTime();
  // Measured from the real motion, pushes out of solids included: 0.1 in 0.02 seconds gives 5.
  velocity_ = dt > 0 ? delta / dt : Vec3{};
  return flags_;
}

void CharacterController::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

Shape CharacterController::WorldShape() const {
  Vec3 s = GetTransform().LossyScale();
  // With scale (1, 2, 3), radius 0.5 becomes 1.5 and height 2 becomes 4.
  return Shape::Capsule(radius_ * std::max(std::fabs(s.x), std::fabs(s.z)),
                        height_ * std::fabs(s.y), 1);
}

ShapePose CharacterController::WorldPose() const {
  return {GetTransform().TransformPoint(Center()), {}};
}

}  // namespace tl
