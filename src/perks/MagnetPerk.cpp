#include "perks/MagnetPerk.h"

#include "hero/Hero.h"
#include "pickups/HeroXPMagnet.h"
#include "platform/core/SceneObject.h"

namespace game {

void MagnetPerk::Describe(tl::Fields<MagnetPerk>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_activateRadius", &MagnetPerk::_activateRadius)
      .Field("_parametr", &MagnetPerk::_parametr);
}

// Away from a hero (a skin on the merge board) the perk does nothing at all.
void MagnetPerk::OnStart() {
  Hero* hero = FindParentHero();
  if (!hero) return;
  _magnet = hero->GetObject().GetComponentInChildren<HeroXPMagnet>(true);
  if (!StartPerk()) return;
  Keep(OnActivate.Subscribe(this, [this] { AddRadius(_activateRadius + BoughtRadius()); }));
  Keep(_parametr.OnLevelAdd.Subscribe(this, [this] { AddRadius(_parametr.Value()); }));
}

// A perk that starts active takes its bought radius here; one unlocked later, on activation.
void MagnetPerk::ApplyPerkGlobalLevel(int level) {
  _parametr.SetUpgradeLevel(level);
  if (Active()) AddRadius(BoughtRadius());
}

float MagnetPerk::BoughtRadius() const {
  return _parametr.Value() * static_cast<float>(_parametr.UpgradeLevel());
}

void MagnetPerk::AddRadius(float value) const {
  if (HeroXPMagnet* magnet = _magnet.Get()) magnet->AddRadius(value);
}

}  // namespace game
