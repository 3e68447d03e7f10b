/*
 * Heals from a routine started on activation, with no handler for raises.
 */
#include "perks/RegenHealth.h"

#include "hero/Hero.h"

namespace game {

void RegenHealth::Describe(tl::Fields<RegenHealth>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_speed", &RegenHealth::_speed).Field("_parametr", &RegenHealth::_parametr);
}

void RegenHealth::OnStart() {
  if (!StartPerk()) return;
  Keep(OnActivate.Subscribe(this, [this] { StartRoutine(HealCycle()); }));
}

tl::Routine RegenHealth::HealCycle() {
  while (Hero* hero = ParentHero()) {
    // TotalValue is read anew each second: speed 1, value 0.5 and three levels heal 2.5.
    hero->RegenHP(_speed + _parametr.TotalValue());
    co_await tl::WaitSeconds(1);
  }
}

}  // namespace game
