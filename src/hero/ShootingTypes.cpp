/*
 * Registers the components of the hero's shooting under their names; RegisterHeroTypes calls it
 * last, so these follow the other hero types.
 */
#include "hero/ShootingTypes.h"

#include "hero/HeroAimIK.h"
#include "hero/HeroBullet.h"
#include "hero/HeroShooter.h"
#include "hero/HeroSounds.h"
#include "hero/HeroWeapon.h"
#include "platform/data/Types.h"

namespace game {

void RegisterShootingTypes() {
  using tl::Types;
  Types::Component<HeroShooter>("HeroShooter");
  Types::Component<HeroWeapon>("HeroWeapon");
  Types::Component<HeroBullet>("HeroBullet");
  Types::Component<HeroSounds>("HeroSounds");
  Types::Component<HeroAimIK>("HeroAimIK");
}

}  // namespace game
