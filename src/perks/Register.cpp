/*
 * Registers the perk parameters, experience, snapshot and perk types under string names, leaving
 * the weapon perks to RegisterWeaponPerkTypes.
 */
#include "perks/Register.h"

#include "perks/ExperienceSnapshot.h"
#include "perks/HeroExperience.h"
#include "perks/IncreaseHealth.h"
#include "perks/MagnetPerk.h"
#include "perks/PerkParam.h"
#include "perks/PerkParamDouble.h"
#include "perks/RegenHealth.h"
#include "perks/RestoreHealth.h"
#include "perks/SpeedPerk.h"
#include "perks/WeaponPerkTypes.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPerkTypes() {
  using tl::Types;
  Types::Record<PerkParam>("PerkParam");
  Types::Record<PerkParamDouble>("PerkParamDouble");
  RegisterWeaponPerkTypes();
  Types::Component<HeroExperience>("HeroExperience");
  Types::Record<PerkCardSnapshot>("PerkCardSnapshot");
  Types::Record<PerkPickSnapshot>("PerkPickSnapshot");
  Types::Record<ExperienceSnapshot>("ExperienceSnapshot");
  // HeroExperience::IsPerkClass looks up saved perk names in this registry and creates a probe
  // component from the entry, so a perk's name here has to match the class name its picks are
  // saved under.
  Types::Component<IncreaseHealth>("IncreaseHealth");
  Types::Component<RegenHealth>("RegenHealth");
  Types::Component<RestoreHealth>("RestoreHealth");
  Types::Component<SpeedPerk>("SpeedPerk");
  Types::Component<MagnetPerk>("MagnetPerk");
}

}  // namespace game
