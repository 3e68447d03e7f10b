#include "hero/HeroController.h"

#include "enemies/EnemyManager.h"
#include "game/Closer.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "hero/IHeroShooter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/FloatingJoystick.h"

namespace game {
namespace {

constexpr float kSearchInterval = 0.5f;  // seconds between two target searches
constexpr float kGravity = 30;
constexpr float kTurnWithMovement = 10;
constexpr float kAimedDegrees = 2;

}  // namespace

void HeroController::Describe(tl::Fields<HeroController>& f) {
  f.Field("_rotateSpeed", &HeroController::_rotateSpeed)
      .Field("_radiusAttack", &HeroController::_radiusAttack)
      .Field("_speedHero", &HeroController::_speedHero)
      .Field("_takeRadius", &HeroController::_takeRadius);
}

void HeroController::OnCreate() {
  Instanse = this;
  _controller = GetObject().GetComponent<tl::CharacterController>();
  _hero = GetObject().GetComponent<Hero>();
  _shooter = GetObject().GetComponent<IHeroShooter>();
  if (_hero) _heroDie = _hero->OnDie.Subscribe(this, [this] { _isActive = false; });
}

// A hero made while a level already runs takes part at once, or he would never move.
void HeroController::OnStart() {
  Game* game = Game::Instance.Get();
  if (!game) return;
  _levelBegin = game->OnLevelBegin.Subscribe(this, [this] { _isActive = true; });
  _isActive = game->GameState() == Game::State::Game && _hero && _hero->Alive();
}

void HeroController::EveryFrame() {
  if (!_isActive) return;
  FindTarget();
  Move();
  ApplyGravity();
  AimAtTarget();
}

// Counted in frames so that a search costs nothing in between; the count follows the frame
// rate. While paused no time passes and the count stays at 0; nothing moves meanwhile.
void HeroController::FindTarget() {
  if (--_findTargetFrame > 0) return;
  float dt = tl::Time::DeltaTime();
  _findTargetFrame = dt > 0 ? tl::RoundHalfToEven(kSearchInterval / dt) : 0;
  SetTarget(
      Closer::GetClosest(EnemyManager::AliveEnemies(), GetTransform().Position(), _radiusAttack));
}

void HeroController::SetTarget(EnemyBase* found) {
  if (_target.Get() == found) return;
  _targetDie.Disconnect();
  _target = found;
  if (!found) return;
  // A dead target is replaced in the very next frame.
  _targetDie = found->OnDie.Subscribe(this, [this] { _findTargetFrame = 0; });
  OnTargetChange.Invoke();
}

// Full speed however far the stick is pushed; without a target the hero turns to the run.
void HeroController::Move() {
  if (!_joystik) {
    _joystik = tl::FloatingJoystick::Current();
    return;
  }
  if (_joystik->Direction().LengthSquared() < 1e-10f) return;
  tl::Vec3 direction = tl::Vec3{_joystik->Horizontal(), 0, _joystik->Vertical()}.Normalized();
  float dt = tl::Time::DeltaTime();
  if (_controller) _controller->Move(direction * _speedHero * dt);
  if (HasLivingTarget()) return;
  tl::Transform& t = GetTransform();
  t.SetRotation(
      tl::Quat::Nlerp(t.Rotation(), tl::Quat::LookRotation(direction), dt * kTurnWithMovement));
}

void HeroController::ApplyGravity() {
  if (!_controller) return;
  float dt = tl::Time::DeltaTime();
  _gravity.y -= kGravity * dt;
  _controller->Move(_gravity * dt);
  if (_controller->IsGrounded()) _gravity.y = 0;
}

// A held target beyond the radius keeps the heading until the next search drops it.
void HeroController::AimAtTarget() {
  if (!HasLivingTarget()) return;
  tl::Transform& t = GetTransform();
  tl::Vec3 from = t.Position();
  tl::Vec3 to = _target->GetTransform().Position();
  if (tl::Vec3::Distance(to, from) > _radiusAttack) return;
  tl::Vec3 flat{to.x - from.x, 0, to.z - from.z};
  if (flat.LengthSquared() > 0) {
    float step = _rotateSpeed * tl::Time::DeltaTime();
    t.SetRotation(tl::Quat::RotateTowards(t.Rotation(), tl::Quat::LookRotation(flat), step));
  }
  if (tl::Vec3::Angle(t.Forward(), flat) < kAimedDegrees && _shooter) _shooter->Shoot(*_target);
}

bool HeroController::HasLivingTarget() const { return _target && !_target->IsDead(); }

}  // namespace game
