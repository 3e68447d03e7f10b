/*
 * Turns the events of the Enemy found by GetComponentInParent into animator parameters, and passes
 * two animation events back the other way. OnCreate sets the two speeds once and subscribes; after
 * that, the handlers set the values first and fire the trigger last. An attack makes a round trip:
 * OnAttack starts the animation, whose Anim_OnAttack event then calls Enemy::AttackTarget.
 */
#include "enemies/EnemyAnimator.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/EnemySounds.h"
#include "hero/Hero.h"
#include "hero/ShakeCam.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr int kDeathAnimations = 4;
constexpr float kStepShakeRange = 25;
constexpr float kStepShakeTime = 0.1f;
}  // namespace

void EnemyAnimator::Describe(tl::Fields<EnemyAnimator>& f) {
  f.Field("_moveSpeed", &EnemyAnimator::_moveSpeed)
      .Field("_attackSpeed", &EnemyAnimator::_attackSpeed)
      .Field("_attackCount", &EnemyAnimator::_attackCount)
      .Field("_attackType", &EnemyAnimator::_attackType)
      .Field("_useStepEffect", &EnemyAnimator::_useStepEffect)
      .Method("Anim_OnAttack", &EnemyAnimator::Anim_OnAttack)
      .Method("Anim_OnStep", &EnemyAnimator::Anim_OnStep);
}

void EnemyAnimator::OnCreate() {
  _animator = GetObject().GetComponent<tl::Animator>();
  if (_animator) {
    _animator->SetFloat("moveSpeed", _moveSpeed);
    _animator->SetFloat("attackSpeed", _attackSpeed);
  }
  Enemy* enemy = GetObject().GetComponentInParent<Enemy>();
  _enemy = enemy;
  if (!enemy) return;
  _enemyEvents += enemy->OnIdle.Subscribe(this, [this] { Enemy_OnIdle(); });
  _enemyEvents += enemy->OnMove.Subscribe(this, [this] { Enemy_OnMove(); });
  _enemyEvents += enemy->OnAttack.Subscribe(this, [this] { Enemy_OnAttack(); });
  _enemyEvents += enemy->OnHitReaction.Subscribe(this, [this](int id) { Enemy_OnHitReaction(id); });
  _enemyEvents += enemy->OnDie.Subscribe(this, [this] { Enemy_OnDie(); });
}

void EnemyAnimator::Enemy_OnIdle() {
  if (_animator) _animator->SetBool("moving", false);
}

void EnemyAnimator::Enemy_OnMove() {
  if (!_animator) return;
  _animator->SetBool("moving", true);
  _animator->SetTrigger("runTrigger");
}

// Random draws from 0 to _attackCount - 1, while ByTurns takes the next id and wraps to 0 at the
// count. With a count of 2 the turns run 1, 0, 1, because _attackId starts at 0 and advances
// before use. A count of 0 still gives the draw a valid range and yields 0.
int EnemyAnimator::NextAttackId() const {
  int id = _attackType == AttackType::Random ? tl::Random::Range(0, std::max(_attackCount, 1))
                                             : _attackId + 1;
  return id >= _attackCount ? 0 : id;
}

void EnemyAnimator::Enemy_OnAttack() {
  // The id advances even without an animator, so AttackId() still follows the attacks.
  _attackId = NextAttackId();
  if (!_animator) return;
  _animator->SetBool("moving", false);
  _animator->SetInt("attackId", _attackId);
  _animator->SetTrigger("attack");
}

void EnemyAnimator::Enemy_OnHitReaction(int id) {
  if (!_animator) return;
  _animator->SetInt("hitReactionId", id);
  _animator->SetTrigger("hitReaction");
}

void EnemyAnimator::Enemy_OnDie() {
  int deathId = tl::Random::Range(0, kDeathAnimations);
  if (!_animator) return;
  _animator->SetInt("deathId", deathId);
  _animator->SetBool("death", true);
  _animator->SetTrigger("deathTrigger");
}

void EnemyAnimator::Anim_OnAttack() {
  if (Enemy* enemy = _enemy.Get()) enemy->AttackTarget();
}

// Full shake at the hero, none from 25 units away.
void EnemyAnimator::Anim_OnStep() {
  // The flag gates the step sound as well as the camera shake.
  if (!_useStepEffect) return;
  Enemy* enemy = _enemy.Get();
  if (EnemySounds* sounds = enemy ? enemy->Sounds() : nullptr) sounds->PlayStep();
  ShakeCam* shake = ShakeCam::Instance.Get();
  Hero* hero = Hero::Instance.Get();
  if (!shake || !hero) return;
  float d = tl::Vec3::Distance(GetTransform().Position(), hero->Position());
  // At 10 units the strength is 1 - 10 / 25 = 0.6; capping the ratio at 1 keeps it from going
  // negative farther out.
  shake->Shake(1 - std::min(d / kStepShakeRange, 1.0f), kStepShakeTime);
}

}  // namespace game
