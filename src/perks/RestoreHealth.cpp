/*
 * Heals through a subscription to the parameter's level event, and gates the perk's offer by
 * comparing the hero's health with two percentage thresholds.
 */
#include "perks/RestoreHealth.h"

#include "hero/Hero.h"

namespace game {

void RestoreHealth::Describe(tl::Fields<RestoreHealth>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_parameter", &RestoreHealth::_parameter);
}

void RestoreHealth::OnStart() {
  if (!StartPerk()) return;
  Keep(_parameter.OnLevelAdd.Subscribe(this, [this] {
    if (Hero* hero = ParentHero()) hero->RegenHP(hero->MaxHP() * _parameter.Value() / 100);
  }));
}

bool RestoreHealth::CanUse() const { return HealthBelow(kOfferBelowPercent) && Perk::CanUse(); }

bool RestoreHealth::RequireUse() const { return HealthBelow(kRequireBelowPercent); }

bool RestoreHealth::HealthBelow(float percent) const {
  const Hero* hero = ParentHero();
  // False without a hero. With a maximum of 200, 59 health gives 5900 < 6000 and counts as below
  // 30 percent, while exactly 60 does not.
  return hero && hero->CurrentHP() * 100 < percent * hero->MaxHP();
}

}  // namespace game
