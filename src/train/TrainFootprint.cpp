#include "train/TrainFootprint.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "train/Train.h"

namespace game {

void TrainFootprint::Describe(tl::Fields<TrainFootprint>& f) {
  f.Field("_clearance", &TrainFootprint::_clearance);
}

void TrainFootprint::OnCreate() { _train = GetObject().GetComponent<Train>(); }

namespace {
constexpr float kWidestBody = 2;  // metres: no enemy's agent radius is larger
}

void TrainFootprint::LateInFrame() {
  Train* train = _train.Get();
  if (!train) return;
  GatherCars(*train);
  if (_cars.empty()) return;
  for (EnemyBase* base : EnemyManager::AliveEnemies())
    if (NearACar(base->GetTransform().Position()))
      if (auto* enemy = dynamic_cast<Enemy*>(base)) KeepClear(*enemy);
}

void TrainFootprint::GatherCars(const Train& train) {
  _cars.clear();
  for (const tl::Ref<tl::BoxCollider>& ref : train.AttackColliders()) {
    const tl::BoxCollider* car = ref.Get();
    if (!car || !car->IsActiveAndEnabled()) continue;
    tl::Vec3 half = car->WorldShape().halfExtents;
    float reach = tl::Vec2{half.x, half.z}.Length() + kWidestBody + _clearance;
    _cars.push_back({car, car->WorldPose().position, reach});
  }
}

bool TrainFootprint::NearACar(tl::Vec3 position) const {
  for (const Car& car : _cars) {
    tl::Vec2 away{position.x - car.centre.x, position.z - car.centre.z};
    if (away.LengthSquared() < car.reach * car.reach) return true;
  }
  return false;
}

void TrainFootprint::KeepClear(Enemy& enemy) const {
  if (enemy.IsDead() || enemy.EnemyState() == Enemy::State::climb) return;
  auto* agent = enemy.GetObject().GetComponent<tl::NavAgent>();
  if (!agent || !agent->IsActiveAndEnabled()) return;
  tl::Vec3 from = enemy.GetTransform().Position();
  tl::Vec3 to = from;
  for (const Car& car : _cars) to = KeptClear(*car.box, to, agent->Radius());
  if (to != from) agent->Warp(to);
}

tl::Vec3 TrainFootprint::KeptClear(const tl::BoxCollider& car, tl::Vec3 position,
                                   float radius) const {
  tl::ShapePose pose = car.WorldPose();
  tl::Vec3 half = car.WorldShape().halfExtents;
  tl::Vec3 local = tl::Quat::Inverse(pose.rotation) * (position - pose.position);
  float reachX = half.x + radius + _clearance;
  float reachZ = half.z + radius + _clearance;
  float outX = reachX - std::abs(local.x);
  float outZ = reachZ - std::abs(local.z);
  if (outX <= 0 || outZ <= 0) return position;
  if (outX <= outZ)
    local.x = local.x < 0 ? -reachX : reachX;
  else
    local.z = local.z < 0 ? -reachZ : reachZ;
  tl::Vec3 kept = pose.position + pose.rotation * local;
  return {kept.x, position.y, kept.z};
}

}  // namespace game
