/*
 * Ties the weapon perk and projectile classes to the string names they are registered under.
 */
#include "perks/WeaponPerkTypes.h"

#include "perks/CrossShot.h"
#include "perks/GrenadeThrow.h"
#include "perks/HeroCrossBullet.h"
#include "perks/HeroGrenade.h"
#include "perks/HeroMace.h"
#include "perks/SpinningMace.h"
#include "perks/SplashBullets.h"
#include "platform/data/Types.h"

namespace game {

void RegisterWeaponPerkTypes() {
  using tl::Types;
  // The name is given apart from the class, so renaming a class does not change the name it is
  // registered under.
  Types::Component<HeroCrossBullet>("HeroCrossBullet");
  Types::Component<HeroGrenade>("HeroGrenade");
  Types::Component<HeroMace>("HeroMace");
  Types::Component<CrossShot>("CrossShot");
  Types::Component<GrenadeThrow>("GrenadeThrow");
  Types::Component<SpinningMace>("SpinningMace");
  Types::Component<SplashBullets>("SplashBullets");
}

}  // namespace game
