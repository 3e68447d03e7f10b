/*
 * Runs the aim and left-arm solvers by hand late in each frame, then lets the recoiling target
 * sink towards its local origin. The solvers therefore see the target as it was before this
 * frame's sinking step. A shot starts a tween that owns the target until it completes, and
 * _lockMoveTarget keeps UpdateTarget() away meanwhile. The hero's death switches off the solvers,
 * the tween and this component.
 */
#include "hero/HeroAimIK.h"

#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "platform/anim/AimSolver.h"
#include "platform/anim/LimbSolver.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace game {

void HeroAimIK::Describe(tl::Fields<HeroAimIK>& f) {
  f.Field("aim", &HeroAimIK::aim)
      .Field("leftArmIK", &HeroAimIK::leftArmIK)
      .Field("leftHand", &HeroAimIK::leftHand)
      .Field("rightHand", &HeroAimIK::rightHand)
      .Field("leftHandPositionOffset", &HeroAimIK::leftHandPositionOffset)
      .Field("leftHandRotationOffset", &HeroAimIK::leftHandRotationOffset)
      .Field("_target", &HeroAimIK::_target)
      .Field("_targetShotPower", &HeroAimIK::_targetShotPower);
}

// The solvers run here, after the target moved, not on their own.
void HeroAimIK::OnStart() {
  if (aim) aim->autoUpdate = false;
  if (leftArmIK) leftArmIK->autoUpdate = false;
  if (HeroShooter* shooter = GetObject().GetComponentInParent<HeroShooter>(true))
    _shot = shooter->OnShot.Subscribe(this, [this](int bullets) { HeroShooter_OnShot(bullets); });
  if (Hero* hero = GetObject().GetComponentInParent<Hero>(true))
    _heroDie = hero->OnDie.Subscribe(this, [this, hero] { Hero_OnDie(*hero); });
}

// A falling body must not keep twisting towards the aim point: every solver of the soldier
// lets go and the death animation plays as made.
void HeroAimIK::Hero_OnDie(Hero& hero) {
  for (tl::AimSolver* solver : hero.GetObject().GetComponentsInChildren<tl::AimSolver>(true))
    solver->SetEnabled(false);
  for (tl::LimbSolver* solver : hero.GetObject().GetComponentsInChildren<tl::LimbSolver>(true))
    solver->SetEnabled(false);
  tl::Tweens::Kill(*this);
  SetEnabled(false);
}

void HeroAimIK::LateInFrame() {
  UpdateHands();
  UpdateTarget();
}

void HeroAimIK::UpdateHands() {
  // Without both hands there is no grip to preserve, so only the aim is solved.
  if (!leftHand || !rightHand) {
    if (aim) aim->Solve();
    return;
  }
  const tl::Transform& left = leftHand->GetTransform();
  const tl::Transform& right = rightHand->GetTransform();
  // The grip is measured before the aim solver runs, while both hands still stand as they were
  // posed. Measured afterwards, it would already include the right hand's correction.
  leftHandPosRelToRight = right.InverseTransformPoint(left.Position());
  leftHandRotRelToRight = tl::Quat::Inverse(right.Rotation()) * left.Rotation();
  if (aim) aim->Solve();
  if (!leftArmIK) return;
  // Rebuilds the left hand's place from the moved right hand. With zero offsets the left hand is
  // carried along rigidly, keeping the measured distance and angle.
  tl::Vec3 goal = right.TransformPoint(leftHandPosRelToRight + leftHandPositionOffset);
  tl::Quat turn =
      right.Rotation() * tl::Quat::Euler(leftHandRotationOffset) * leftHandRotRelToRight;
  leftArmIK->SetGoal(goal, turn);
  leftArmIK->Solve();
}

void HeroAimIK::UpdateTarget() {
  if (_lockMoveTarget || !_target) return;
  tl::Transform& t = _target->GetTransform();
  tl::Vec3 at = t.LocalPosition();
  // A constant speed: at power 10 and 0.3 s it is about 33.3 units per second, so a 0.02 s frame
  // moves the target by about 0.67.
  float step = _targetShotPower / kReturnTime * tl::Time::DeltaTime();
  float distance = at.Length();
  // The last step lands exactly on the origin instead of passing it, and a target already at rest
  // never reaches the division by distance.
  t.SetLocalPosition(distance <= step ? tl::Vec3{} : at - at * (step / distance));
}

void HeroAimIK::HeroShooter_OnShot(int bullets) {
  (void)bullets;
  if (!_target) return;
  // Held until the tween completes, or UpdateTarget() would pull the target back during the kick.
  _lockMoveTarget = true;
  // With power 10 the target goes up to 8 to 10 units and sideways by at most 2 either way.
  tl::Vec3 kick{_targetShotPower * tl::Random::Range(-1.0f, 1.0f) * kSideShare,
                _targetShotPower * tl::Random::Range(0.8f, 1.0f), 0};
  tl::Ref<tl::SceneObject> target = _target;
  // A shot during a running kick replaces it and starts from the target's present position, so two
  // tweens never pull at the target together.
  tl::Tweens::Kill(*this);
  tl::Tweens::Value<tl::Vec3>(*this, target->GetTransform().LocalPosition(), kick, kKickTime,
                              [target](tl::Vec3 at) {
                                // The lambda holds its own copy of the reference and tests it on
                                // each step, as the target may be gone before the tween ends.
                                if (target) target->GetTransform().SetLocalPosition(at);
                              })
      .OnComplete([this] { _lockMoveTarget = false; });
}

}  // namespace game
