#pragma once
// An enemy gun's bullet. Steps with physics; besides damaging, it tells the fly-by triggers it
// crosses that it passed.
#include "enemies/EnemyProjectile.h"

namespace game {

class EnemyBullet : public EnemyProjectile {
 public:
  static void Describe(tl::Fields<EnemyBullet>& f) { DescribeProjectile(f); }
  void EveryPhysicsStep() override;

 private:
  void OnHit(const tl::RayHit& hit) override;
};

}  // namespace game
