#pragma once
// The weapon's trail, drawn from the start of an attack to its hit moment. Ranged attacks have
// no hit moment: for them `_emitTime` > 0 ends the trail that many seconds after the start.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/tween/Tween.h"

namespace tl {
class TrailRenderer;
}

namespace game {

class EnemyAttackTrail : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<EnemyAttackTrail>& f);
  void OnCreate() override;

 private:
  void Enemy_OnAttack();
  void SetEmitting(bool emitting);

  float _emitTime = 0;
  tl::Ref<tl::TrailRenderer> _trail;
  tl::Tween _stop;
  tl::Connections _enemyEvents;
};

}  // namespace game
