#pragma once
// A trigger volume that learns when an enemy bullet passes through it (the hero's fly-by sound).
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace game {

class EnemyBullet;

class EnemyBulletTrigger : public tl::Behaviour {
 public:
  void BulletEnter(EnemyBullet& bullet) { OnBulletEnter.Invoke(bullet); }

  tl::Event<EnemyBullet&> OnBulletEnter;
};

}  // namespace game
