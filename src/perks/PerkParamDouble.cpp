/*
 * Describes the inherited PerkParam fields together with the second amount.
 */
#include "perks/PerkParamDouble.h"

namespace game {

void PerkParamDouble::Describe(tl::Fields<PerkParamDouble>& f) {
  auto base = f.AsBase<PerkParam>();
  PerkParam::Describe(base);
  f.Field("_value2", &PerkParamDouble::_value2);
}

}  // namespace game
