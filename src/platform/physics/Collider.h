#pragma once
// A collision volume on a scene object. While it is enabled and its object active it is in
// the physics world: queries find it, triggers and touches report it. It follows its
// object's transform, scale included.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/Shape.h"

namespace tl {

template <class T>
class Fields;
class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;
  static void Describe(Fields<Collider>& f);

  // Offset of the volume from the object's origin, in the object's local space.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  // A trigger reports what enters and leaves it and stops nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // The layers (a bit mask) whose colliders it may touch or trigger with; queries still find
  // it. Everything by default.
  int MeetsLayers() const { return meetsLayers_; }
  void SetMeetsLayers(int mask);

  // The point of the volume nearest to `point`; `point` itself when it lies inside.
  Vec3 ClosestPoint(Vec3 point) const;
  // The enabled rigid body on this object or the nearest parent that has one.
  Rigidbody* AttachedRigidbody() const;
  bool InWorld() const { return body_ != 0; }

  // The volume as the world sees it.
  virtual Shape WorldShape() const = 0;
  virtual ShapePose WorldPose() const;

  void WhenEnabled() override;
  void WhenDisabled() override;

 protected:
  Collider() = default;
  // Pushes a changed size to the world at once, so the next query sees it.
  void ShapeChanged();
  // Touches with solids are reported only for bodies that are moved on purpose.
  virtual bool MovedOnPurpose() const;
  uint64_t Body() const { return body_; }

 private:
  friend class PhysicsSystem;
  // The object, or the body's object: colliders of one thing never meet each other.
  uintptr_t Group() const;

  Vec3 center_{};
  bool trigger_ = false;
  int meetsLayers_ = -1;
  uint64_t body_ = 0;
  int slot_ = -1;  // index in the system's list
  int nestedSlot_ = -1;  // index in its list of colliders below other objects
  uint32_t syncedVersion_ = 0;
  int syncedLayer_ = 0;
  Shape syncedShape_;
};

}  // namespace tl
