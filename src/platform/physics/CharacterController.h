#pragma once
// An upright capsule that the game moves by displacements: it stops at solids, slides along
// them, steps up onto low ledges and tells whether it stands on the ground. It is a collider
// too, seen by queries and triggers.
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace tl {

class CharacterController : public Collider {
 public:
  static void Describe(Fields<CharacterController>& f);

  // Moves the object; returns which parts of the capsule met something.
  uint8_t Move(Vec3 displacement);
  bool IsGrounded() const { return grounded_; }
  uint8_t Flags() const { return flags_; }
  // The distance the last move covered over the frame time.
  Vec3 Velocity() const { return velocity_; }

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset; }
  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width; }

  Shape WorldShape() const override;
  // Upright whatever the object's rotation.
  ShapePose WorldPose() const override;

 protected:
  bool MovedOnPurpose() const override { return true; }

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45;
  float skinWidth_ = 0.01f;
  bool grounded_ = false;
  uint8_t flags_ = kCollidedNone;
  Vec3 velocity_;
  bool warnedOutsideWorld_ = false;
};

}  // namespace tl
