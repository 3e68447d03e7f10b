#pragma once
// Drives the enemy model's animator from the enemy's events and passes the animation's hit
// moment and footsteps back. Heavy enemies shake the camera with every step.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Animator;
}

namespace game {

class Enemy;

class EnemyAnimator : public tl::Behaviour {
 public:
  enum class AttackType { Random = 0, ByTurns = 1 };

  static void Describe(tl::Fields<EnemyAnimator>& f);
  void OnCreate() override;

  // Animation events.
  void Anim_OnAttack();
  void Anim_OnStep();

  int AttackId() const { return _attackId; }

 private:
  void Enemy_OnIdle();
  void Enemy_OnMove();
  void Enemy_OnAttack();
  void Enemy_OnHitReaction(int id);
  void Enemy_OnDie();
  int NextAttackId() const;

  float _moveSpeed = 1;
  float _attackSpeed = 1;
  int _attackCount = 2;
  AttackType _attackType = AttackType::Random;
  bool _useStepEffect = false;

  tl::Ref<Enemy> _enemy;
  tl::Ref<tl::Animator> _animator;
  int _attackId = 0;
  tl::Connections _enemyEvents;
};

}  // namespace game
