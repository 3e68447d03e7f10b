#pragma once
// A hit volume of the train: enemy bullets hurt the train through it, the hero's and the
// turret's bullets only make the hit sound.
#include "enemies/IEnemyBulletDamageable.h"
#include "enemies/IHeroBulletDamageable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Train;

class TrainCollider : public tl::Behaviour,
                      public IHeroBulletDamageable,
                      public IEnemyBulletDamageable {
 public:
  void OnCreate() override;

  void ApplyEnemyBulletDamage(float damage, tl::Vec3 point, tl::Vec3 direction) override;
  void ApplyHeroBulletDamage(tl::Vec3 point, tl::Vec3 direction, float damage) override;
  bool IsEnemy() const override { return false; }

 private:
  tl::Ref<Train> _train;
};

}  // namespace game
