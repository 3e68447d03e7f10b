#pragma once
// Runs the hero by the joystick through his character controller, keeps him on the ground,
// picks the nearest living enemy in range about every half second, turns to it and asks the
// shooter to fire once he faces it. Idle until the level begins and again after his death.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace tl {
class CharacterController;
class FloatingJoystick;
}  // namespace tl

namespace game {

class EnemyBase;
class Hero;
class IHeroShooter;

class HeroController : public tl::Behaviour {
 public:
  static inline tl::Ref<HeroController> Instanse;

  static void Describe(tl::Fields<HeroController>& f);
  void OnCreate() override;
  void OnStart() override;
  void EveryFrame() override;

  EnemyBase* Target() const { return _target.Get(); }
  float TakeRadius() const { return _takeRadius; }
  float AttackRadius() const { return _radiusAttack; }
  void AddSpeed(float value) { _speedHero += value; }

  // A different enemy became the target (not raised when the target is lost).
  tl::Event<> OnTargetChange;

 private:
  void FindTarget();
  void SetTarget(EnemyBase* found);
  void Move();
  void ApplyGravity();
  void AimAtTarget();
  bool HasLivingTarget() const;

  float _rotateSpeed = 240;
  float _radiusAttack = 1;
  float _speedHero = 10;
  float _takeRadius = 2;

  tl::Ref<tl::FloatingJoystick> _joystik;
  tl::Ref<Hero> _hero;
  tl::Ref<IHeroShooter> _shooter;
  tl::Ref<EnemyBase> _target;
  tl::Ref<tl::CharacterController> _controller;
  int _findTargetFrame = 0;
  bool _isActive = false;
  tl::Vec3 _gravity;
  tl::Connection _heroDie, _levelBegin, _targetDie;
};

}  // namespace game
