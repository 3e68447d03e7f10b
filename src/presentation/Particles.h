#pragma once
// The single spawner of the game's hit and explosion effects. Every effect it creates is
// destroyed five seconds later.
#include <vector>

#include "presentation/HeroDamageType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {
class Transform;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Particles : public tl::Behaviour {
 public:
  using HeroDamageType = game::HeroDamageType;
  static constexpr float kLifetime = 5.0f;
  static constexpr float kTowardsCamera = 5.0f;

  static inline tl::Ref<Particles> Instance;

  void HeroDamage(HeroDamageType damageType, tl::Vec3 point, tl::Vec3 direction);
  void EnemyDamage(tl::Vec3 point, tl::Vec3 direction);
  void EnemyDeadshot(tl::Vec3 point, tl::Vec3 direction);
  void GrenadeExplosion(tl::Vec3 point, float scale);
  tl::Transform* SceneFloor() const;

  void OnCreate() override;
  static void Describe(tl::Fields<Particles>& f);

  tl::TemplateRef _grenadeExplosion;
  std::vector<tl::TemplateRef> _heroDamageEffects;
  tl::TemplateRef _enemyDamage;
  float _enemyDamageOffset = 0.75f;
  std::vector<tl::TemplateRef> _enemyDeadshots;
  tl::Ref<tl::SceneObject> _sceneFloor;

 private:
  tl::SceneObject* Spawn(const tl::TemplateRef& effect, tl::Vec3 at, tl::Quat rotation);
  // Null, with a warning naming the list, when the designer left it empty.
  const tl::TemplateRef* RandomOf(const std::vector<tl::TemplateRef>& effects, const char* list);
};

}  // namespace game
