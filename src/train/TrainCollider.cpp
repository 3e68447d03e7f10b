/*
 * Passes an enemy bullet's damage to the Train looked up among the parents at creation; the hit
 * sound plays at the point even when no train was found.
 */
#include "train/TrainCollider.h"

#include "platform/core/SceneObject.h"
#include "presentation/SoundsManager.h"
#include "train/Train.h"

namespace game {

void TrainCollider::OnCreate() { _train = GetObject().GetComponentInParent<Train>(); }

void TrainCollider::ApplyEnemyBulletDamage(float damage, tl::Vec3 point, tl::Vec3) {
  if (Train* train = _train.Get()) train->ApplyDamage(damage);
  SoundsManager::PlayTrainBulletHit(point);
}

void TrainCollider::ApplyHeroBulletDamage(tl::Vec3 point, tl::Vec3, float) {
  SoundsManager::PlayTrainBulletHit(point);
}

}  // namespace game
