#include "hero/HeroAnimator.h"

#include <algorithm>
#include <cmath>

#include "hero/Hero.h"
#include "hero/HeroSounds.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/FloatingJoystick.h"

namespace game {
namespace {

constexpr float kInputSpeed = 10;  // per second, towards the stick's value
constexpr int kUpperBodyLayer = 1;

tl::Vec2 MoveTowards(tl::Vec2 current, tl::Vec2 target, float maxDelta) {
  tl::Vec2 delta = target - current;
  float length = delta.Length();
  return length <= maxDelta || length == 0 ? target : current + delta * (maxDelta / length);
}

// The stick in the frame of a hero heading `yawDegrees` (x to his side, y forwards), its
// larger component scaled to ±1 so that a light push still runs.
tl::Vec2 StickInHeroFrame(tl::Vec2 stick, float yawDegrees) {
  float larger = std::max(std::fabs(stick.x), std::fabs(stick.y));
  if (larger > 0) stick = stick / larger;
  float c = std::cos(yawDegrees * tl::kDeg2Rad), s = std::sin(yawDegrees * tl::kDeg2Rad);
  return {stick.x * c - stick.y * s, stick.x * s + stick.y * c};
}

}  // namespace

void HeroAnimator::Describe(tl::Fields<HeroAnimator>& f) {
  f.Method("ThrowGrenade", &HeroAnimator::ThrowGrenade)
      .Method("Anim_OnThrow", &HeroAnimator::Anim_OnThrow)
      .Method("Anim_OnEndThrow", &HeroAnimator::Anim_OnEndThrow)
      .Method("Anim_OnStep", &HeroAnimator::Anim_OnStep);
}

// A soldier shown outside a hero (the merge board's) is only a model.
void HeroAnimator::OnCreate() {
  _hero = GetObject().GetComponentInParent<Hero>();
  if (!_hero) {
    tl::Destroy(this);
    return;
  }
  _animator = GetObject().GetComponent<tl::Animator>();
  _heroDie = _hero->OnDie.Subscribe(this, [this] { Hero_OnDie(); });
}

void HeroAnimator::EveryFrame() {
  tl::FloatingJoystick* stick = tl::FloatingJoystick::Current();
  tl::Vec2 wanted =
      StickInHeroFrame(stick ? stick->Direction() : tl::Vec2{}, GetTransform().EulerAngles().y);
  _input = MoveTowards(_input, wanted, kInputSpeed * tl::Time::DeltaTime());
  if (!_animator) return;
  _animator->SetFloat("InputHorizontal", _input.x);
  _animator->SetFloat("InputVertical", _input.y);
}

void HeroAnimator::Hero_OnDie() {
  if (!_animator) return;
  _animator->SetLayerWeight(kUpperBodyLayer, 0);
  _animator->SetTrigger("die");
}

void HeroAnimator::Anim_OnStep() {
  if (HeroSounds* sounds = HeroSounds::Instance.Get()) sounds->PlayStep();
}

}  // namespace game
