#pragma once
// A thrown fireball. Steps with the frame, not with physics, and only damages what it hits.
#include "enemies/EnemyProjectile.h"

namespace game {

class EnemyFireball : public EnemyProjectile {
 public:
  static void Describe(tl::Fields<EnemyFireball>& f) { DescribeProjectile(f); }
  void EveryFrame() override;

 private:
  void OnHit(const tl::RayHit& hit) override;
};

}  // namespace game
