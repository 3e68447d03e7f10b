/*
 * Turns bought levels, the unlock and each raise into separate AddMaxHealth calls on the hero,
 * which do nothing when there is no hero.
 */
#include "perks/IncreaseHealth.h"

#include "hero/Hero.h"

namespace game {

void IncreaseHealth::Describe(tl::Fields<IncreaseHealth>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_parametr", &IncreaseHealth::_parametr);
}

void IncreaseHealth::OnStart() {
  if (!StartPerk()) return;
  Keep(OnActivate.Subscribe(this, [this] { AddMaxHealth(_parametr.Value()); }));
  Keep(_parametr.OnLevelAdd.Subscribe(this, [this] { AddMaxHealth(_parametr.Value()); }));
}

void IncreaseHealth::ApplyPerkGlobalLevel(int level) {
  _parametr.SetUpgradeLevel(level);
  // Three bought levels of value 10 arrive as a single call with 30.
  if (level > 0) AddMaxHealth(_parametr.Value() * static_cast<float>(level));
}

void IncreaseHealth::AddMaxHealth(float percent) const {
  if (Hero* hero = ParentHero()) hero->AddMaxHealth(percent);
}

}  // namespace game
