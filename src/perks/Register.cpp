#include "perks/Register.h"

#include "perks/HeroExperience.h"
#include "perks/PerkParam.h"
#include "perks/PerkParamDouble.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPerkTypes() {
  using tl::Types;
  Types::Record<PerkParam>("PerkParam");
  Types::Record<PerkParamDouble>("PerkParamDouble");
  Types::Component<HeroExperience>("HeroExperience");
}

}  // namespace game
