/*
 * Sends every speed gain through AddSpeed, which adds to the hero's HeroController and does
 * nothing when the hero or controller is missing. No path here takes speed back.
 */
#include "perks/SpeedPerk.h"

#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "platform/core/SceneObject.h"

namespace game {

void SpeedPerk::Describe(tl::Fields<SpeedPerk>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_activateAddSpeed", &SpeedPerk::_activateAddSpeed)
      .Field("_parametr", &SpeedPerk::_parametr);
}

void SpeedPerk::OnStart() {
  if (!StartPerk()) return;
  Keep(OnActivate.Subscribe(this, [this] { AddSpeed(_activateAddSpeed); }));
  Keep(_parametr.OnLevelAdd.Subscribe(this, [this] { AddSpeed(_parametr.Value()); }));
}

void SpeedPerk::ApplyPerkGlobalLevel(int level) {
  _parametr.SetUpgradeLevel(level);
  // The whole level is added in one go, so a second call would stack: at level 3 with Value() at
  // 0.5, each call adds 1.5.
  AddSpeed(_parametr.Value() * static_cast<float>(level));
}

void SpeedPerk::AddSpeed(float value) const {
  if (Hero* hero = ParentHero())
    if (auto* controller = hero->GetObject().GetComponent<HeroController>())
      controller->AddSpeed(value);
}

}  // namespace game
