/*
 * Switches the trail on when the enemy attacks and off at the hit, at death or after the optional
 * delay, with the trail off from creation until the first attack.
 */
#include "enemies/EnemyAttackTrail.h"

#include "enemies/Enemy.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

void EnemyAttackTrail::Describe(tl::Fields<EnemyAttackTrail>& f) {
  f.Field("_emitTime", &EnemyAttackTrail::_emitTime);
}

void EnemyAttackTrail::OnCreate() {
  _trail = GetObject().GetComponent<tl::TrailRenderer>();
  SetEmitting(false);
  Enemy* enemy = GetObject().GetComponentInParent<Enemy>();
  if (!enemy) return;
  _enemyEvents += enemy->OnAttack.Subscribe(this, [this] { Enemy_OnAttack(); });
  _enemyEvents += enemy->OnAttackHit.Subscribe(this, [this] { SetEmitting(false); });
  _enemyEvents += enemy->OnDie.Subscribe(this, [this] { SetEmitting(false); });
}

void EnemyAttackTrail::Enemy_OnAttack() {
  SetEmitting(true);
  // Cancels the stop still pending from the previous attack, which would otherwise cut the new
  // trail short.
  _stop.Kill();
  if (_emitTime > 0) _stop = tl::Tweens::Delay(*this, _emitTime, [this] { SetEmitting(false); });
}

void EnemyAttackTrail::SetEmitting(bool emitting) {
  if (tl::TrailRenderer* trail = _trail.Get()) trail->emitting = emitting;
}

}  // namespace game
