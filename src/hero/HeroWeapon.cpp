#include "hero/HeroWeapon.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyBase.h"
#include "hero/HeroBullet.h"
#include "hero/HeroController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/Particles.h"

namespace game {
namespace {

constexpr float kFlattenDegrees = 10;
// Neighbouring bullets of a fan pass at most this far apart where the target stands. With an
// even count no bullet flies at the target itself, and a fixed angle opens wider than an enemy
// far off: two bullets 10 degrees apart pass either side of a Gunner's capsule from 5.7 m on,
// while the hero fires out to 11 m and a Gunner holds at 10 m, so it was never hit. Half the gap
// stays inside the slimmest enemy's capsule (0.4 m) even with the 2-degree aiming slack.
constexpr float kMaxFanGap = 0.6f;

// The fan's angle: as designed near by, narrowed far off so it still closes on the target.
float FanAngle(float angle, tl::Vec3 muzzle, tl::Vec3 target) {
  float distance = tl::Vec3::Distance({muzzle.x, 0, muzzle.z}, {target.x, 0, target.z});
  if (distance <= kMaxFanGap) return angle;
  float fit = 2 * std::atan(kMaxFanGap / (2 * distance)) * tl::kRad2Deg;
  return std::min(angle, fit);
}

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
  angle = FanAngle(angle, muzzle, targetPosition);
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
