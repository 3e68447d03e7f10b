/*
 * Runs one enemy from creation to removal as a small state machine. Once active and given a
 * target, it refreshes the closest attack point each frame and then acts by its state: idle looks
 * for a living target, walk closes in until within reach, attack swings and falls back to walk
 * when the target has moved off. A swing only announces itself through OnAttack; the blow lands in
 * the separate AttackTarget. Hits pass through ApplyDamage to Die, which drops the loot, fires
 * OnDie and schedules the removal.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyHealthBar.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySounds.h"
#include "enemies/IEnemyTargetable.h"
#include "game/Game.h"
#include "pickups/Dollar.h"
#include "pickups/XPCrystall.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "presentation/Particles.h"

namespace game {

namespace {
// Scales all incoming damage: a hit of 10 takes 15 health.
constexpr float kDamageFactor = 1.5f;
constexpr float kHitReactionChance = 0.4f;
constexpr float kHitReactionSeconds = 1.0f;
constexpr float kBodyDisableDelay = 0.5f;
// Leaves time for Discoloration, which waits 1 second and fades for 0.5, so it is done at about
// 1.5.
constexpr float kDestroyDelay = 1.6f;
constexpr float kTurnRate = 5.0f;
// Crystals land on a ring around the dollar, each at its own angle, so they never stack.
constexpr float kCrystalRing = 0.6f;
// The agent halts at about its stopping distance, never inside it: a little short of the reach
// so that the enemy that arrives is in reach.
constexpr float kReachMargin = 0.1f;
// A new destination replans the agent's way, so it is only sent once the target has moved away
// from the last one by this share of the way left beyond the reach, at most kRetargetDistance.
constexpr float kRetargetShare = 0.1f;
constexpr float kRetargetDistance = 0.5f;
}  // namespace

void Enemy::Describe(tl::Fields<Enemy>& f) {
  f.Field("_moveSpeed", &Enemy::_moveSpeed)
      .Field("_maxHealth", &Enemy::_maxHealth)
      .Field("_attackDamage", &Enemy::_attackDamage)
      .Field("_attackRate", &Enemy::_attackRate)
      .Field("_attackDistance", &Enemy::_attackDistance)
      .Field("_heroDamageType", &Enemy::_heroDamageType)
      .Field("_useHitReaction", &Enemy::_useHitReaction)
      .Field("_moneyPrefab", &Enemy::_moneyPrefab)
      .Field("_crystalPrefab", &Enemy::_crystalPrefab)
      .Field("_crystalCount", &Enemy::_crystalCount);
}

void Enemy::OnCreate() {
  _agent = GetObject().GetComponent<tl::NavAgent>();
  if (_agent) {
    _agent->SetSpeed(_moveSpeed);
    _agent->SetStoppingDistance(std::max(_attackDistance - kReachMargin, 0.0f));
    _basePriority = _agent->AvoidancePriority();
    // RotateToTarget turns the body instead; with both at work they would fight over the rotation.
    _agent->SetUpdateRotation(false);
  }
  _collider = GetObject().GetComponent<tl::CapsuleCollider>();
  if (_collider) _height = _collider->Height();
  if (tl::Transform* bar = GetTransform().Find("HP_enemy"))
    _healthBar = bar->GetObject().GetComponent<EnemyHealthBar>();
  // The sounds are a child, not yet active while the enemy itself is being created.
  _sounds = GetObject().GetComponentInChildren<EnemySounds>(true);
  // _attackRate is a time in seconds between swings, not a number of swings per second.
  _attackDelay = _attackRate;
  _currHP = _maxHealth;
  EnemyManager::AddEnemy(this);
}

void Enemy::WhenDestroyed() { EnemyManager::RemoveEnemy(this); }

// An enemy created while the game is in the menu waits for the level to begin; otherwise it
// becomes active at once.
void Enemy::OnStart() {
  Game* game = Game::Instance.Get();
  if (!game) return;
  if (game->GameState() != Game::State::Menu) {
    ActivateEnemy();
    return;
  }
  _levelBegin = game->OnLevelBegin.Subscribe(this, [this] {
    // Disconnects itself so that a later level start does not activate the enemy and subscribe to
    // the finish a second time.
    _levelBegin.Disconnect();
    ActivateEnemy();
  });
}

void Enemy::ActivateEnemy() {
  _active = true;
  if (Game* game = Game::Instance.Get())
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { DisableEnemy(); });
}

void Enemy::DisableEnemy() {
  _active = false;
  _enemyState = State::idle;
  StopAgentAtSelf();
  OnIdle.Invoke();
}

// Keeps a weak life token beside the raw pointer when the target is a tl::Object, so that Target
// can tell when it is gone. Any other target has no token and is returned as it stands, so whoever
// sets it must keep it alive or replace it.
void Enemy::SetTarget(IEnemyTargetable* target) {
  _target = target;
  auto* object = dynamic_cast<tl::Object*>(target);
  _targetIsObject = object != nullptr;
  _targetLife =
      object ? std::weak_ptr<tl::LifeToken>(object->Life()) : std::weak_ptr<tl::LifeToken>();
}

IEnemyTargetable* Enemy::Target() const {
  if (!_targetIsObject) return _target;
  auto life = _targetLife.lock();
  return life && life->alive ? _target : nullptr;
}

tl::Vec3 Enemy::CenterPosition() const {
  return GetTransform().Position() + GetTransform().Up() * (_height * 0.5f);
}

bool Enemy::TargetInAttackRadius() const {
  return tl::Vec3::Distance(GetTransform().Position(), _targetPosition) <= _attackDistance;
}

void Enemy::EveryFrame() {
  if (!_active || _isDead) return;
  IEnemyTargetable* target = Target();
  if (!target) return;
  // Must come before the switch: turning, moving and the reach test all work from this stored
  // point, not from the target itself.
  _targetPosition = target->ClosestAttackPoint(GetTransform().Position());
  switch (_enemyState) {
    case State::idle:
      FindTarget();
      break;
    case State::walk:
      RotateToTarget();
      MoveToTarget();
      break;
    case State::attack:
      RotateToTarget();
      Attack();
      break;
    case State::climb:
    case State::dead:
      break;
  }
  // Runs after the state's action, so the frame of a swing already counts towards the wait.
  // Without a target the method returns earlier and the cooldown stands still.
  TickCooldown();
}

void Enemy::TickCooldown() {
  if (_canAttack) return;
  _attackDelay -= tl::Time::DeltaTime();
  if (_attackDelay > 0) return;
  _canAttack = true;
  // Refilled here for the next swing, so with a rate of 2 the enemy is ready again about 2 seconds
  // after each one.
  _attackDelay = _attackRate;
}

void Enemy::FindTarget() {
  IEnemyTargetable* target = Target();
  if (!target || !target->Alive()) return;
  _enemyState = State::walk;
  OnMove.Invoke();
}

// A per-frame blend towards the wanted facing, so far turns start fast and settle softly.
void Enemy::RotateToTarget() {
  IEnemyTargetable* target = Target();
  if (!target || !target->Alive()) return;
  tl::Vec3 direction = _targetPosition - GetTransform().Position();
  direction.y = 0;
  // Standing on the target's point leaves no direction to normalise, so the present facing is
  // kept.
  if (direction.Length() < 1e-5f) return;
  tl::Quat wanted = tl::Quat::LookRotation(direction.Normalized());
  tl::Quat current = GetTransform().Rotation();
  // A frame of 0.02 seconds blends a tenth of the way; the clamp keeps frames longer than 0.2
  // seconds from overshooting.
  float t = tl::Clamp(tl::Time::DeltaTime() * kTurnRate, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way round.
  if (tl::Quat::Dot(current, wanted) < 0) wanted = {-wanted.x, -wanted.y, -wanted.z, -wanted.w};
  tl::Quat blended{current.x + (wanted.x - current.x) * t, current.y + (wanted.y - current.y) * t,
                   current.z + (wanted.z - current.z) * t, current.w + (wanted.w - current.w) * t};
  // Blending component by component shortens the quaternion, so it is brought back to unit length.
  GetTransform().SetRotation(blended.Normalized());
}

void Enemy::MoveToTarget() {
  // The hit reaction holds back walking only; turning and the cooldown go on.
  if (_isDeafen) return;
  if (TargetInAttackRadius()) {
    _enemyState = State::attack;
    StopAgentAtSelf();
    return;
  }
  if (!_agent || !NeedsNewDestination()) return;
  // The result is kept, so a destination the agent refuses is sent again next frame.
  _destinationSent = _agent->SetDestination(_targetPosition);
  _sentDestination = _targetPosition;
}

// Far off, a slightly stale destination only bends the end of a long way. Close by, the agent
// halts by its destination, so that must be where the target is or it would stand out of reach.
bool Enemy::NeedsNewDestination() const {
  if (!_destinationSent || (!_agent->HasPath() && !_agent->PathPending())) return true;
  // With a reach of 2 and the last destination 5 away, 3 are left and the target may drift 0.3
  // before a new plan. From 7 away on the limit is 0.5, and within reach it is 0, so any movement
  // replans.
  float left = tl::Vec3::Distance(GetTransform().Position(), _sentDestination) - _attackDistance;
  float tolerance = tl::Clamp(left * kRetargetShare, 0.0f, kRetargetDistance);
  return tl::Vec3::Distance(_targetPosition, _sentDestination) > tolerance;
}

void Enemy::Attack() {
  // While the cooldown runs nothing else is checked, so the enemy starts after a target that has
  // stepped away only when its next swing is due.
  if (!_canAttack) return;
  IEnemyTargetable* target = Target();
  if (!target || !target->Alive()) {
    _enemyState = State::idle;
    OnIdle.Invoke();
  } else if (TargetInAttackRadius()) {
    _canAttack = false;
    if (EnemySounds* sounds = Sounds()) sounds->PlaySwing();
    OnAttack.Invoke();
  } else {
    _enemyState = State::walk;
    OnMove.Invoke();
  }
}

void Enemy::AttackTarget() {
  IEnemyTargetable* target = Target();
  // Reach is tested again at the moment of the blow, so a target that left it during the swing
  // takes no damage. OnAttackHit fires either way.
  if (target && TargetInAttackRadius()) {
    target->ApplyDamage(static_cast<float>(_attackDamage));
    target->ApplyVisualHit(CenterPosition(), _heroDamageType);
    PlayBlowSound(*target);
  }
  OnAttackHit.Invoke();
}

void Enemy::PlayBlowSound(const IEnemyTargetable& target) {
  EnemySounds* sounds = Sounds();
  if (!sounds) return;
  if (target.TargetableType() == IEnemyTargetable::Type::Hero)
    sounds->PlayPunch();
  else
    sounds->PlayMetalHit();
}

EnemySounds* Enemy::Sounds() const { return _sounds.Get(); }

void Enemy::ApplyDamage(float damage) {
  if (_isDead) return;
  // The clamp makes the exact comparison with 0 below reliable: at 20 health a hit of 15 would
  // give -2.5, is held at 0 and kills.
  _currHP = tl::Clamp(_currHP - kDamageFactor * damage, 0.0f, _maxHealth);
  if (EnemyHealthBar* bar = _healthBar.Get()) bar->setDamage(_currHP, _maxHealth);
  OnDamage.Invoke();
  if (_currHP == 0) Die();
}

void Enemy::Die() {
  // Set first, so that damage arriving from anything called below is ignored and Die cannot run
  // twice.
  _isDead = true;
  GetTransform().SetParent(nullptr, true);
  _enemyState = State::dead;
  if (EnemyHealthBar* bar = _healthBar.Get()) bar->GetObject().SetActive(false);
  if (_agent) _agent->SetEnabled(false);
  // Otherwise a level finishing while the body still lies there would run DisableEnemy, putting
  // the dead enemy back to idle and firing OnIdle.
  _levelFinish.Disconnect();
  // Leaves the list at death rather than when the body goes. WhenDestroyed makes the same call
  // again, so it has to bear repeating.
  EnemyManager::RemoveEnemy(this);
  StartRoutine(DisableBodyLater());
  DropLoot();
  OnDie.Invoke();
  tl::Destroy(&GetObject(), kDestroyDelay);
}

void Enemy::DropLoot() {
  tl::Vec3 at = GetTransform().Position();
  if (Dollar* dollar = tl::Instantiate(_moneyPrefab, at, tl::Quat::Identity())) {
    dollar->SetMoney(1);
    dollar->Drop(tl::Vec3::Zero());
  }
  for (int i = 0; i < _crystalCount; ++i) {
    XPCrystall* crystal = tl::Instantiate(_crystalPrefab, at, tl::Quat::Identity());
    if (!crystal) break;
    // Splits the full circle evenly: 4 crystals land at 0, 90, 180 and 270 degrees.
    float angle = 2 * tl::kPi * static_cast<float>(i) / static_cast<float>(_crystalCount);
    crystal->Drop(tl::Vec3{std::cos(angle), 0, std::sin(angle)} * kCrystalRing);
  }
}

tl::Routine Enemy::DisableBodyLater() {
  co_await tl::WaitSeconds(kBodyDisableDelay);
  if (_collider) _collider->SetEnabled(false);
  if (_agent) _agent->SetEnabled(false);
}

void Enemy::ApplyHeroBulletDamage(tl::Vec3 point, tl::Vec3 direction, float damage) {
  if (_isDead) return;
  ApplyDamage(damage);
  Particles* particles = Particles::Instance.Get();
  if (particles) particles->EnemyDamage(point, direction);
  // Read again because ApplyDamage may just have killed the enemy; a killing hit shows the
  // deadshot effect and skips the hit reaction.
  if (_isDead) {
    if (particles) particles->EnemyDeadshot(point, direction);
  } else if (_useHitReaction && tl::Random::Value() < kHitReactionChance) {
    HitReaction();
  }
}

void Enemy::ApplyHeroMaceDamage(float damage) { ApplyDamage(damage); }

void Enemy::StopAgentAtSelf() {
  // The agent's destination is now its own place, so the next walk must send the target's again,
  // however little that has moved.
  _destinationSent = false;
  if (_agent && _agent->IsActiveAndEnabled()) _agent->SetDestination(GetTransform().Position());
}

void Enemy::HitReaction() {
  _isDeafen = true;
  StopAgentAtSelf();
  if (_agent) {
    _agent->SetAvoidancePriority(1);
    _agent->SetStopped(true);
  }
  OnHitReaction.Invoke(tl::Random::Range(0, 2));
  // A hit during a reaction restarts the full second: hits at 0 and 0.6 end it at 1.6. Left
  // running, the older timer would free the enemy at 1.0.
  StopRoutine(_hitReaction);
  _hitReaction = StartRoutine(HitReactionTimer());
}

tl::Routine Enemy::HitReactionTimer() {
  co_await tl::WaitSeconds(kHitReactionSeconds);
  FinishHitReaction();
}

void Enemy::FinishHitReaction() {
  _hitReaction = {};
  _isDeafen = false;
  // The timer can outlast the enemy's death, and Die has already switched the agent off, so it is
  // left alone.
  if (_isDead || !_agent) return;
  _agent->SetStopped(false);
  _agent->SetAvoidancePriority(_basePriority);
}

}  // namespace game
