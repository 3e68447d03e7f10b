#pragma once
// One carriable piece of track: it lies on the ground, falls from a killed enemy, rides in a
// stack, and finally flies onto the track, where it becomes the next built part.
#include <functional>
#include <vector>

#include "pickups/IPickupableByMagnetToInventory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class Collider;
class SceneObject;
class Transform;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Floater;
class HeroInventory;

class RailsItem : public tl::Behaviour, public IPickupableByMagnetToInventory {
 public:
  enum class Phase { Free, Thrown, InHand, Flying };

  static void Describe(tl::Fields<RailsItem>& f);
  // Every piece in the level, in the order they were made: a bot or a view looks for loose
  // pieces here rather than walking a scene of crowds.
  static const std::vector<RailsItem*>& All() { return Registry(); }

  // Thrown out of a carrier: a hop to a spot up to 2 m around, shifted by `offset`.
  void Drop(tl::Vec3 offset);
  // From the hero's magnet: the inventory above it, or else the hero's.
  void Pickup(tl::SceneObject& magnet) override;
  void Pickup(HeroInventory& inventory);
  void PlaceInHand();
  void MoveOnPath(tl::Transform& targetPart);
  void SetParentPosition(tl::Transform* parent, tl::Vec3 position, tl::Vec3 rotation,
                         float jumpPower, float duration, std::function<void()> OnMoveEnd);
  void SetParentLocalPosition(tl::Transform* parent, tl::Vec3 position, tl::Vec3 rotation,
                              float jumpPower, float duration);
  Phase CurrentPhase() const { return _phase; }
  tl::Vec3 Position() const;

  void OnCreate() override;
  void WhenDestroyed() override;

 private:
  static std::vector<RailsItem*>& Registry();
  void OnDrop();
  void SetFree(bool free);
  void PlaceOnPath();

  tl::Ref<tl::SceneObject> _shadow;
  tl::Ref<tl::Collider> _collider;
  tl::Ref<Floater> _floater;
  Phase _phase = Phase::Free;
};

}  // namespace game
