#pragma once
// Turns its object's trigger volume into two events about the hero: he came in, he left.
// Whatever else enters the volume is ignored.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace game {

class Hero;

class Trigger : public tl::Behaviour {
 public:
  void WhenTriggerEnter(tl::Collider& other) override;
  void WhenTriggerExit(tl::Collider& other) override;

  tl::Event<Hero&> OnHeroEnter;
  tl::Event<Hero&> OnHeroExit;
};

}  // namespace game
