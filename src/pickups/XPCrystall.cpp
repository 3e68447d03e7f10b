/*
 * Gives the crystal's experience as its flight to the hero starts, if there is a HeroExperience to
 * take it, and plays the sound on arrival.
 */
#include "pickups/XPCrystall.h"

#include "perks/HeroExperience.h"
#include "platform/data/Types.h"
#include "presentation/SoundsManager.h"

namespace game {

void XPCrystall::Describe(tl::Fields<XPCrystall>& f) {
  auto item = f.AsBase<DropItem>();
  DropItem::Describe(item);
  f.Field("_xp", &XPCrystall::_xp);
}

void XPCrystall::OnPickup() {
  if (HeroExperience* experience = HeroExperience::Instance()) experience->AddXP(_xp);
}

void XPCrystall::OnTake() { SoundsManager::PlayTakeCrystall(); }

}  // namespace game
