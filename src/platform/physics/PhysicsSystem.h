#pragma once
// The engine's physics: the collision world of the scene's colliders, kept in step with their
// transforms, and the physics step that reports trigger and touch changes to behaviours.
#include <vector>

#include "platform/core/Transform.h"

#include "platform/core/EngineSystem.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/LayerCollisionMatrix.h"

namespace tl {

class Collider;
class Engine;

class PhysicsSystem final : public EngineSystem, private ContactListener {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The engine's physics, installed at its place in the frame on first use.
  static PhysicsSystem& Of(Engine& engine);
  // The current engine's physics if it has one; never installs.
  static PhysicsSystem* Find();

  // Collision detection, then entries and exits to the behaviours of both sides.
  void PhysicsStep(float fixedDelta) override;
  // Brings moved colliders into the world; cheap when nothing moved. Queries call it first.
  void SyncTransforms();

  const CollisionWorld& World() const { return world_; }
  Collider* ColliderOf(BodyId body) const;
  void SetCollisionMatrix(const LayerCollisionMatrix& matrix);
  const LayerCollisionMatrix& CollisionMatrix() const { return matrix_; }

  // Kept by the colliders themselves.
  void Register(Collider& collider);
  // Reports the exits of its touches while both sides still exist.
  void Unregister(Collider& collider);
  // Drops it without reports: it is being freed.
  void Forget(Collider& collider);
  // Its size, trigger flag or body changed.
  void Refresh(Collider& collider);

 private:
  void OnContact(const ContactEvent& event) override;
  void Sync(Collider& collider);
  // Colliders below another object move with it unseen by the watch on their own transform:
  // they are checked on every sync instead.
  void Classify(Collider& collider);
  void LeaveNested(Collider& collider);
  void Place(Collider& collider);
  void Detach(Collider& collider);
  // The project's layer table, read as soon as the assets folder is known (the system may be
  // installed before the project loads); a matrix set by code wins.
  void LoadProjectMatrix();

  CollisionWorld world_;
  LayerCollisionMatrix matrix_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> nested_;
  std::vector<Transform*> changed_;  // reused between syncs
  uint64_t syncedVersion_ = ~0ull;
  bool matrixSettled_ = false;
};

}  // namespace tl
