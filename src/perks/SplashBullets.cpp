/*
 * Works out the extra bullets per shot from a base number and one parameter's total, and only
 * while the perk is active.
 */
#include "perks/SplashBullets.h"

namespace game {

void SplashBullets::Describe(tl::Fields<SplashBullets>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_angle", &SplashBullets::_angle)
      .Field("_addBullets", &SplashBullets::_addBullets)
      .Field("_damageMultiplier", &SplashBullets::_damageMultiplier)
      .Field("_addDamage", &SplashBullets::_addDamage)
      .Field("_substractCooldown", &SplashBullets::_substractCooldown)
      .Field("_addBullet", &SplashBullets::_addBullet);
}

int SplashBullets::AddBullets() const {
  if (!Active()) return 0;
  // The cast drops the fraction, so a total of 1.9 adds one bullet.
  return _addBullets + static_cast<int>(_addBullet.TotalValue());
}

}  // namespace game
