#pragma once
// Feeds the soldier's animator, on the skin's model, with the stick expressed in the way the
// hero faces ("InputHorizontal" to the side, "InputVertical" forwards), and plays his death.
// Its animation events are the footsteps and the grenade throw's moments.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace tl {
class Animator;
}

namespace game {

class Hero;

class HeroAnimator : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<HeroAnimator>& f);
  void OnCreate() override;
  void EveryFrame() override;

  // Animation hooks of the grenade throw; the grenade perk throws on its own timer.
  void ThrowGrenade() {}
  void Anim_OnThrow() {}
  void Anim_OnEndThrow() {}
  void Anim_OnStep();

 private:
  void Hero_OnDie();

  tl::Ref<tl::Animator> _animator;
  tl::Ref<Hero> _hero;
  tl::Vec2 _input;
  tl::Connection _heroDie;
};

}  // namespace game
