#pragma once
// The weapon's trail, drawn only from the start of a swing to its hit moment.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class TrailRenderer;
}

namespace game {

class EnemyAttackTrail : public tl::Behaviour {
 public:
  void OnCreate() override;

 private:
  void SetEmitting(bool emitting);

  tl::Ref<tl::TrailRenderer> _trail;
  tl::Connections _enemyEvents;
};

}  // namespace game
