#include "hero/HeroWeapon.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "hero/HeroBullet.h"
#include "hero/HeroController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/Particles.h"

namespace game {
namespace {

constexpr float kFlattenDegrees = 10;

}  // namespace

void HeroWeapon::Describe(tl::Fields<HeroWeapon>& f) {
  f.Field("_shotPoint", &HeroWeapon::_shotPoint)
      .Field("_bullet", &HeroWeapon::_bullet)
      .Field("_shells", &HeroWeapon::_shells)
      .Field("_muzzle", &HeroWeapon::_muzzle);
}

// Shells bounce on the floor.
void HeroWeapon::OnStart() {
  Particles* particles = Particles::Instance.Get();
  tl::Transform* floor = particles ? particles->SceneFloor() : nullptr;
  if (floor && _shells) _shells->AddCollisionPlane(*floor);
}

void HeroWeapon::Shoot(tl::Vec3 targetPosition, int bullets, float angle, float damage) {
  if (!_shotPoint) return;
  tl::Vec3 muzzle = _shotPoint->GetTransform().Position();
  tl::Quat aim = tl::Quat::LookRotation(AimDirection(targetPosition, bullets));
  for (int i = 0; i < bullets; ++i) {
    float turn = i * angle - (bullets - 1) * angle * 0.5f;
    tl::Quat rotation = aim * tl::Quat::AngleAxis(turn, tl::Vec3::Up());
    if (HeroBullet* bullet = tl::Instantiate(_bullet, muzzle, rotation)) bullet->Initialize(damage);
  }
  Feedback(bullets);
}

// Bullets never aim downwards. A single bullet at a target nearly straight ahead takes the
// horizontal offset to its feet, which flattens the shot towards far targets.
tl::Vec3 HeroWeapon::AimDirection(tl::Vec3 targetPosition, int bullets) const {
  tl::Vec3 muzzle = _shotPoint->GetTransform().Position();
  tl::Vec3 d = (targetPosition - muzzle).Normalized();
  float up = std::clamp(d.y, 0.0f, 1.0f);
  tl::Vec3 direction{d.x, up, d.z};
  HeroController* controller = HeroController::Instanse.Get();
  EnemyBase* target = controller ? controller->Target() : nullptr;
  if (bullets != 1 || !target) return direction;
  tl::Vec3 feet = target->GetTransform().Position();
  tl::Vec3 flat{feet.x - muzzle.x, up, feet.z - muzzle.z};
  bool degenerate = direction.LengthSquared() == 0 || flat.LengthSquared() == 0;
  if (degenerate || tl::Vec3::Angle(direction, flat) < kFlattenDegrees) return flat;
  return direction;
}

void HeroWeapon::Feedback(int bullets) {
  if (_shells && bullets > 0) _shells->Emit(bullets);
  if (_muzzle) _muzzle->Play();
}

}  // namespace game
