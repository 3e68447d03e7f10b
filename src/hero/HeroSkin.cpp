/*
 * Creates the weapon from its template under the weapon point and keeps a reference to it, through
 * which the shooter finds what to fire.
 */
#include "hero/HeroSkin.h"

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace game {

void HeroSkin::Describe(tl::Fields<HeroSkin>& f) {
  f.Field("_weaponPoint", &HeroSkin::_weaponPoint).Field("_health", &HeroSkin::_health);
}

void HeroSkin::SetWeapon() {
  if (!_weaponPoint) {
    tl::Log::Warning("Skin '{}' has no weapon point; it carries no weapon", GetObject().Name());
    return;
  }
  _weapon = tl::Instantiate(tl::TemplateRef(kWeaponPath), _weaponPoint.Get());
}

}  // namespace game
