#include "hero/HeroBullet.h"

#include <algorithm>

#include "enemies/IHeroBulletDamageable.h"
#include "hero/HeroController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void HeroBullet::Describe(tl::Fields<HeroBullet>& f) { f.Field("_speed", &HeroBullet::_speed); }

// The first sweep starts at the hero, so an enemy standing in the muzzle is still hit.
void HeroBullet::Initialize(float damage) {
  _damage = damage;
  tl::Destroy(&GetObject(), kLifetime);
  tl::Vec3 at = GetTransform().Position();
  _prevPosition = at;
  if (HeroController* hero = HeroController::Instanse.Get()) {
    tl::Vec3 heroAt = hero->GetTransform().Position();
    _prevPosition = {heroAt.x, at.y, heroAt.z};
  }
  Sweep();
}

void HeroBullet::EveryFrame() {
  Move();
  Sweep();
}

// Each segment overlaps the last by half a step, which keeps thin colliders from slipping by.
void HeroBullet::Move() {
  tl::Transform& t = GetTransform();
  _prevPosition = (_prevPosition + t.Position()) * 0.5f;
  t.SetPosition(t.Position() + t.Forward() * (_speed * tl::Time::DeltaTime()));
}

// Triggers let the bullet through and are damaged once each; the first solid stops it.
void HeroBullet::Sweep() {
  if (GetObject().IsDestroyPending()) return;
  tl::Vec3 to = GetTransform().Position();
  tl::Vec3 path = to - _prevPosition;
  float length = path.Length();
  if (length <= 0) return;
  for (const tl::RayHit& hit : tl::Physics::RaycastAll(_prevPosition, path / length, length)) {
    tl::Collider* collider = hit.collider;
    bool trigger = collider->IsTrigger();
    if (trigger && std::find(_passed.begin(), _passed.end(), collider) != _passed.end()) continue;
    if (trigger) _passed.emplace_back(collider);
    Hit(collider->GetObject(), hit.point);
    if (!trigger) {
      tl::Destroy(&GetObject());
      return;
    }
  }
}

void HeroBullet::Hit(tl::SceneObject& other, tl::Vec3 point) {
  auto* damageable = other.GetComponent<IHeroBulletDamageable>();
  if (!damageable) return;
  tl::Vec3 forward = GetTransform().Forward();
  damageable->ApplyHeroBulletDamage(point, forward, _damage);
}

}  // namespace game
