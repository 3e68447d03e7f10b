#include "enemies/EnemyAttackTrail.h"

#include "enemies/Enemy.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TrailRenderer.h"

namespace game {

void EnemyAttackTrail::OnCreate() {
  _trail = GetObject().GetComponent<tl::TrailRenderer>();
  SetEmitting(false);
  Enemy* enemy = GetObject().GetComponentInParent<Enemy>();
  if (!enemy) return;
  _enemyEvents += enemy->OnAttack.Subscribe(this, [this] { SetEmitting(true); });
  _enemyEvents += enemy->OnAttackHit.Subscribe(this, [this] { SetEmitting(false); });
  _enemyEvents += enemy->OnDie.Subscribe(this, [this] { SetEmitting(false); });
}

void EnemyAttackTrail::SetEmitting(bool emitting) {
  if (tl::TrailRenderer* trail = _trail.Get()) trail->emitting = emitting;
}

}  // namespace game
