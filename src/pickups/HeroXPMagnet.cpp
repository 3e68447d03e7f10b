/*
 * Asks whatever enters the trigger for two pickup interfaces and calls those it finds, so the item
 * decides how it is collected. The radius methods work on one sphere collider; without it, growing
 * does nothing and the radius reads as zero.
 */
#include "pickups/HeroXPMagnet.h"

#include "pickups/IPickupableByMagnet.h"
#include "pickups/IPickupableByMagnetToInventory.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/physics/SphereCollider.h"

namespace game {

void HeroXPMagnet::Describe(tl::Fields<HeroXPMagnet>& f) {
  f.Field("_collider", &HeroXPMagnet::_collider);
}

void HeroXPMagnet::OnCreate() {
  // A collider already set is kept; the lookup only fills an empty reference.
  if (!_collider) _collider = GetObject().GetComponent<tl::SphereCollider>();
}

void HeroXPMagnet::WhenTriggerEnter(tl::Collider& other) {
  if (auto* item = other.GetObject().GetComponent<IPickupableByMagnet>()) item->Pickup();
  // Not an else: an object with both interfaces gets both calls.
  if (auto* item = other.GetObject().GetComponent<IPickupableByMagnetToInventory>())
    item->Pickup(GetObject());
}

void HeroXPMagnet::AddRadius(float value) {
  if (tl::SphereCollider* sphere = _collider.Get()) sphere->SetRadius(sphere->Radius() + value);
}

float HeroXPMagnet::Radius() const {
  const tl::SphereCollider* sphere = _collider.Get();
  return sphere ? sphere->Radius() : 0;
}

}  // namespace game
