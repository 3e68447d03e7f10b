/*
 * Passes the current damage to what enters the trigger, if the collider's own object has an
 * IHeroMaceDamageable; its parents are not searched.
 */
#include "perks/HeroMace.h"

#include "enemies/IHeroMaceDamageable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void HeroMace::Describe(tl::Fields<HeroMace>& f) { f.Field("_damage", &HeroMace::_damage); }

void HeroMace::WhenTriggerEnter(tl::Collider& other) {
  if (auto* damageable = other.GetObject().GetComponent<IHeroMaceDamageable>())
    damageable->ApplyHeroMaceDamage(_damage);
}

}  // namespace game
