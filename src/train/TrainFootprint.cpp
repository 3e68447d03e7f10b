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

void TrainFootprint::LateInFrame() {
  Train* train = _train.Get();
  if (!train) return;
  for (EnemyBase* base : EnemyManager::AliveEnemies()) {
    auto* enemy = dynamic_cast<Enemy*>(base);
    if (!enemy || enemy->IsDead() || enemy->EnemyState() == Enemy::State::climb) continue;
    auto* agent = enemy->GetObject().GetComponent<tl::NavAgent>();
    if (!agent || !agent->IsActiveAndEnabled()) continue;
    tl::Vec3 from = enemy->GetTransform().Position();
    tl::Vec3 to = from;
    for (const tl::Ref<tl::BoxCollider>& ref : train->AttackColliders())
      if (const tl::BoxCollider* car = ref.Get(); car && car->IsActiveAndEnabled())
        to = KeptClear(*car, to, agent->Radius());
    if (to != from) agent->Warp(to);
  }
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
