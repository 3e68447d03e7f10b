/*
 * Initialize stores the damage and radius and hands the flight to a jump tween, so no per-step
 * code moves the grenade. When the tween completes it calls Explode, which plays the effects,
 * shakes the camera and ends with DamageEnemies, using one position for all of them.
 */
#include "perks/HeroGrenade.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "hero/Hero.h"
#include "hero/ShakeCam.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "presentation/Particles.h"
#include "presentation/SoundsManager.h"

namespace game {

void HeroGrenade::Describe(tl::Fields<HeroGrenade>& f) {
  f.Field("_speed", &HeroGrenade::_speed).Field("_explosionSound", &HeroGrenade::_explosionSound);
}

// It leaves the hero's hand where it is and flies on its own.
void HeroGrenade::Initialize(tl::Vec3 point, float damage, float radius) {
  _damage = damage;
  _explosionRadius = radius;
  tl::Transform& t = GetTransform();
  t.SetParent(nullptr, true);
  // The flight lasts 1 / _speed seconds whatever the distance, so _speed has to be above zero; at
  // 2 a throw takes half a second, near or far.
  tl::Tweens::Jump(t, point, kJumpHeight, 1, 1 / _speed)
      .SetEase(tl::Ease::Linear)
      .SetUpdate(tl::TweenUpdate::PhysicsStep)
      .OnComplete([this] { Explode(); });
}

float HeroGrenade::ShakeStrength(float distance) {
  // Falls off linearly: 5 units away gives (1 - 5 / 20) * 0.3 = 0.225, and the clamp keeps it at
  // zero beyond 20.
  return std::clamp(1 - distance / kShakeDistance, 0.0f, 1.0f) * kShakeStrength;
}

void HeroGrenade::Explode() {
  // Destruction waits for the end of the frame, so the transform can still be read below.
  tl::Destroy(&GetObject());
  tl::Vec3 at = GetTransform().Position();
  if (Particles* particles = Particles::Instance.Get()) particles->GrenadeExplosion(at, 1);
  if (_explosionSound) SoundsManager::Play(_explosionSound, at);
  Hero* hero = Hero::Instance.Get();
  ShakeCam* shake = ShakeCam::Instance.Get();
  if (hero && shake) {
    float strength = ShakeStrength(tl::Vec3::Distance(hero->GetTransform().Position(), at));
    if (strength > 0) shake->Shake(strength, kShakeTime);
  }
  DamageEnemies(at);
}

// An enemy with several colliders in the blast is hurt once for each.
void HeroGrenade::DamageEnemies(tl::Vec3 at) const {
  for (tl::Collider* collider : tl::Physics::OverlapSphere(at, _explosionRadius))
    if (Enemy* enemy = collider->GetObject().GetComponentInParent<Enemy>())
      enemy->ApplyDamage(_damage);
}

}  // namespace game
