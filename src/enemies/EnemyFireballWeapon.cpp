/*
 * Answers the enemy's OnAttack with a delayed launch: Shoot shows the hand model and starts the
 * wind-up, then SpawnFireball creates the projectile and hands it the enemy's damage.
 */
#include "enemies/EnemyFireballWeapon.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyFireball.h"
#include "enemies/IEnemyTargetable.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/tween/Tweens.h"

namespace game {

void EnemyFireballWeapon::Describe(tl::Fields<EnemyFireballWeapon>& f) {
  f.Field("_model", &EnemyFireballWeapon::_model)
      .Field("_fireball", &EnemyFireballWeapon::_fireball)
      .Field("_animationDelay", &EnemyFireballWeapon::_animationDelay);
}

void EnemyFireballWeapon::OnCreate() {
  _enemy = GetObject().GetComponentInParent<Enemy>();
  if (_enemy) _attack = _enemy->OnAttack.Subscribe(this, [this] { Shoot(); });
}

// Without a wind-up there is no launch.
void EnemyFireballWeapon::Shoot() {
  ShowModel(true);
  // Drops a re-show left over from the last launch, since the model is already visible.
  _modelShower.Kill();
  if (_animationDelay > 0) tl::Tweens::Delay(*this, _animationDelay, [this] { SpawnFireball(); });
}

void EnemyFireballWeapon::SpawnFireball() {
  // Checked at launch, because the enemy may stagger, die or lose its target during the wind-up;
  // the model then stays in the hand.
  if (!_enemy || _enemy->IsDeafen() || _enemy->IsDead()) return;
  IEnemyTargetable* target = _enemy->Target();
  if (!target) return;
  ShowModel(false);
  _modelShower = tl::Tweens::Delay(*this, kModelHidden, [this] { ShowModel(true); });
  tl::Vec3 from = GetTransform().Position();
  tl::Vec3 to = target->Position();
  // The height difference is left out, so the fireball flies level even at a higher or lower
  // target.
  tl::Quat rotation = tl::Quat::LookRotation({to.x - from.x, 0, to.z - from.z});
  if (EnemyFireball* fireball = tl::Instantiate(_fireball, from, rotation))
    fireball->Initialize(static_cast<float>(_enemy->AttackDamage()));
}

void EnemyFireballWeapon::ShowModel(bool shown) {
  if (_model) _model->SetActive(shown);
}

}  // namespace game
