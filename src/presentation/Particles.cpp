/*
 * Turns a hit, a death or an explosion into an effect placed and rotated at the given point. The
 * public calls choose a template, at random where there is a list, and pass it to Spawn, which
 * also schedules its removal. Callers reach the spawner through Instance, which is set on
 * creation.
 */
#include "platform/core/SceneObject.h"
#include "presentation/Particles.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/render/Camera.h"

namespace game {

void Particles::Describe(tl::Fields<Particles>& f) {
  f.Field("_grenadeExplosion", &Particles::_grenadeExplosion)
      .Field("_heroDamageEffects", &Particles::_heroDamageEffects)
      .Field("_enemyDamage", &Particles::_enemyDamage)
      .Field("_enemyDamageOffset", &Particles::_enemyDamageOffset)
      .Field("_enemyDeadshots", &Particles::_enemyDeadshots)
      .Field("_sceneFloor", &Particles::_sceneFloor);
}

void Particles::OnCreate() { Instance = this; }

// Null when there is no floor object, so callers must check.
tl::Transform* Particles::SceneFloor() const {
  tl::SceneObject* floor = _sceneFloor.Get();
  return floor ? &floor->GetTransform() : nullptr;
}

// Returns null when nothing was made; otherwise the object is already due to be destroyed, so a
// caller must not keep the pointer beyond kLifetime.
tl::SceneObject* Particles::Spawn(const tl::TemplateRef& effect, tl::Vec3 at, tl::Quat rotation) {
  tl::SceneObject* made = tl::Instantiate(effect, at, rotation);
  if (made) tl::Destroy(made, kLifetime);
  return made;
}

const tl::TemplateRef* Particles::RandomOf(const std::vector<tl::TemplateRef>& effects,
                                           const char* list) {
  if (effects.empty()) {
    tl::Log::Warning("Particles: {} is empty; the effect is skipped", list);
    return nullptr;
  }
  return &effects[static_cast<size_t>(tl::Random::Range(0, static_cast<int>(effects.size())))];
}

void Particles::HeroDamage(HeroDamageType damageType, tl::Vec3 point, tl::Vec3 direction) {
  tl::Quat look = tl::Quat::LookRotation(direction);
  if (damageType == HeroDamageType::BigBlood) {
    // The quarter turn is multiplied on the right, so it is about the effect's own up axis rather
    // than the world's.
    if (const tl::TemplateRef* t = RandomOf(_enemyDeadshots, "_enemyDeadshots"))
      Spawn(*t, point, look * tl::Quat::AngleAxis(-90, tl::Vec3::Up()));
  } else if (damageType != HeroDamageType::SimpleHit) {
    // BulletHit lands here and shares the enemy's effect, but right at the point, without the
    // offset EnemyDamage adds.
    Spawn(_enemyDamage, point, look);
  } else if (const tl::TemplateRef* t = RandomOf(_heroDamageEffects, "_heroDamageEffects")) {
    tl::Camera* camera = tl::Camera::Main();
    // Without a main camera this is zero and the effect stays at the point. With the point at the
    // origin and the camera at (0, 0, -20), it is (0, 0, -1) and the effect appears at (0, 0, -5).
    tl::Vec3 towards =
        camera ? (camera->GetTransform().Position() - point).Normalized() : tl::Vec3{};
    Spawn(*t, point + towards * kTowardsCamera, look);
  }
}

void Particles::EnemyDamage(tl::Vec3 point, tl::Vec3 direction) {
  // Normalizing makes the offset a distance that does not depend on the direction's length: at
  // 0.75, a direction of (0, 0, 4) moves the effect by (0, 0, 0.75).
  Spawn(_enemyDamage, point + direction.Normalized() * _enemyDamageOffset,
        tl::Quat::LookRotation(direction));
}

void Particles::EnemyDeadshot(tl::Vec3 point, tl::Vec3 direction) {
  if (const tl::TemplateRef* t = RandomOf(_enemyDeadshots, "_enemyDeadshots"))
    Spawn(*t, point, tl::Quat::LookRotation(direction));
}

void Particles::GrenadeExplosion(tl::Vec3 point, float scale) {
  if (tl::SceneObject* made = Spawn(_grenadeExplosion, point, tl::Quat::Identity()))
    made->GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace game
