#pragma once
// The gun in the skin's hand: spawns the fan of bullets at the muzzle, ejects the shells and
// flashes.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace tl {
class ParticleSystem;
class SceneObject;
}  // namespace tl

namespace game {

class HeroBullet;

class HeroWeapon : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<HeroWeapon>& f);
  void OnStart() override;

  void Shoot(tl::Vec3 targetPosition, int bullets, float angle, float damage);

 private:
  tl::Vec3 AimDirection(tl::Vec3 targetPosition, int bullets) const;
  void Feedback(int bullets);

  tl::Ref<tl::SceneObject> _shotPoint;
  tl::TemplateOf<HeroBullet> _bullet;
  tl::Ref<tl::ParticleSystem> _shells;
  tl::Ref<tl::ParticleSystem> _muzzle;
};

}  // namespace game
