#pragma once
// The root of a skin template: the hero's maximum health with this skin, and the weapon it
// creates in the soldier's hand.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace game {

class HeroSkin : public tl::Behaviour {
 public:
  static constexpr const char* kWeaponPath = "Prefabs/Hero/Weapons/Weapon 3";

  static void Describe(tl::Fields<HeroSkin>& f);
  void OnCreate() override { SetWeapon(); }

  float Health() const { return _health; }
  // The weapon object created under the weapon point; null when the skin has no weapon point.
  tl::SceneObject* Weapon() const { return _weapon.Get(); }

 private:
  void SetWeapon();

  tl::Ref<tl::SceneObject> _weaponPoint;
  float _health = 100;
  tl::Ref<tl::SceneObject> _weapon;
};

}  // namespace game
