#pragma once
// Aims the soldier's upper body at a target point each frame and keeps his left hand on the
// gun once the aim has moved the right hand. A shot kicks the target point up and a little
// sideways (recoil); it then sinks back to rest.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {
class AimSolver;
class LimbSolver;
class SceneObject;
}  // namespace tl

namespace game {

class Hero;

class HeroAimIK : public tl::Behaviour {
 public:
  static constexpr float kKickTime = 0.05f;
  static constexpr float kReturnTime = 0.3f;  // a full kick sinks back in about this long
  static constexpr float kSideShare = 0.2f;

  static void Describe(tl::Fields<HeroAimIK>& f);
  void OnStart() override;
  void LateInFrame() override;

  bool RecoilRunning() const { return _lockMoveTarget; }

 private:
  void UpdateHands();
  void UpdateTarget();
  void HeroShooter_OnShot(int bullets);
  void Hero_OnDie(Hero& hero);

  tl::Ref<tl::AimSolver> aim;
  tl::Ref<tl::LimbSolver> leftArmIK;
  tl::Ref<tl::SceneObject> leftHand;
  tl::Ref<tl::SceneObject> rightHand;
  tl::Vec3 leftHandPositionOffset;
  tl::Vec3 leftHandRotationOffset;  // degrees
  tl::Ref<tl::SceneObject> _target;
  float _targetShotPower = 10;
  tl::Vec3 leftHandPosRelToRight;
  tl::Quat leftHandRotRelToRight;
  bool _lockMoveTarget = false;
  tl::Connection _shot;
  tl::Connection _heroDie;
};

}  // namespace game
