#pragma once
#include <memory>

// A hostile soldier: walks the navmesh to its target, attacks it in reach at a fixed rate,
// staggers under bullets and dies at zero health. Presentation hangs on its events.
#include "enemies/EnemyBase.h"
#include "presentation/HeroDamageType.h"
#include "enemies/IHeroBulletDamageable.h"
#include "enemies/IHeroMaceDamageable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"

namespace tl {
template <class T>
class Fields;
class NavAgent;
class CapsuleCollider;
}  // namespace tl

namespace game {

class IEnemyTargetable;
class EnemyHealthBar;
class EnemySounds;
class Dollar;
class XPCrystall;

class Enemy : public EnemyBase, public IHeroBulletDamageable, public IHeroMaceDamageable {
 public:
  enum class State { idle = 0, walk = 1, climb = 2, attack = 3, dead = 4 };

  static void Describe(tl::Fields<Enemy>& f);

  // A target that is itself a scene object is dropped once it is destroyed.
  void SetTarget(IEnemyTargetable* target);
  // The hit moment of a melee attack, called from the attack animation.
  void AttackTarget();
  void ApplyHeroBulletDamage(tl::Vec3 point, tl::Vec3 direction, float damage) override;
  void ApplyHeroMaceDamage(float damage) override;
  void ApplyDamage(float damage);

  bool TargetInAttackRadius() const;
  float MoveSpeed() const { return _moveSpeed; }
  bool IsDead() const override { return _isDead; }
  int AttackDamage() const { return _attackDamage; }
  HeroDamageType GetHeroDamageType() const { return _heroDamageType; }
  IEnemyTargetable* Target() const;
  State EnemyState() const { return _enemyState; }
  bool IsDeafen() const { return _isDeafen; }
  bool IsEnemy() const override { return true; }
  bool IsActive() const { return _active; }
  float CurrentHealth() const { return _currHP; }
  float MaxHealth() const { return _maxHealth; }
  EnemySounds* Sounds() const;
  tl::Vec3 CenterPosition() const override;

  tl::Event<> OnIdle;
  tl::Event<> OnMove;
  tl::Event<> OnAttack;
  tl::Event<> OnAttackHit;
  tl::Event<> OnDamage;
  tl::Event<int> OnHitReaction;

  void OnCreate() override;
  void OnStart() override;
  void EveryFrame() override;
  void WhenDestroyed() override;

 private:
  void ActivateEnemy();
  void DisableEnemy();
  void FindTarget();
  void RotateToTarget();
  void MoveToTarget();
  bool NeedsNewDestination() const;
  void Attack();
  void TickCooldown();
  void Die();
  void DropLoot();
  void PlayBlowSound(const IEnemyTargetable& target);
  void StopAgentAtSelf();
  void HitReaction();
  void FinishHitReaction();
  tl::Routine HitReactionTimer();
  tl::Routine DisableBodyLater();

  float _moveSpeed = 5;
  float _maxHealth = 100;
  int _attackDamage = 1;
  float _attackRate = 1;
  float _attackDistance = 5;
  HeroDamageType _heroDamageType = HeroDamageType::SimpleHit;
  bool _useHitReaction = true;
  tl::TemplateOf<Dollar> _moneyPrefab;
  tl::TemplateOf<XPCrystall> _crystalPrefab;
  int _crystalCount = 0;

  IEnemyTargetable* _target = nullptr;
  std::weak_ptr<tl::LifeToken> _targetLife;
  bool _targetIsObject = false;
  tl::Ref<EnemyHealthBar> _healthBar;
  tl::Ref<EnemySounds> _sounds;
  tl::Ref<tl::NavAgent> _agent;
  tl::Ref<tl::CapsuleCollider> _collider;
  int _basePriority = 50;
  bool _active = false;
  bool _isDead = false;
  bool _canAttack = true;
  bool _isDeafen = false;
  tl::RoutineHandle _hitReaction;
  float _height = 0;
  float _attackDelay = 0;
  float _currHP = 0;
  tl::Vec3 _targetPosition;
  // The target's point last sent to the agent; false once the agent was sent elsewhere.
  tl::Vec3 _sentDestination;
  bool _destinationSent = false;
  State _enemyState = State::idle;
  tl::Connection _levelBegin;
  tl::Connection _levelFinish;
};

}  // namespace game
