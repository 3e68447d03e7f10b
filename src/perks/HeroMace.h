#pragma once
// One of the spinning maces: a trigger that hurts each damageable it enters, once per entry.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class HeroMace : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<HeroMace>& f);
  void WhenTriggerEnter(tl::Collider& other) override;

  void SetDamage(float value) { _damage = value; }
  float Damage() const { return _damage; }

 private:
  float _damage = 0;
};

}  // namespace game
