/*
 * Ties the inherited blinking to the enemy's events: OnDamage starts a blink and OnDie stops it.
 */
#include "enemies/EnemyMeshBlinking.h"

#include "enemies/Enemy.h"
#include "platform/core/SceneObject.h"

namespace game {

void EnemyMeshBlinking::OnCreate() {
  MeshBlinking::OnCreate();
  Enemy* enemy = GetObject().GetComponentInParent<Enemy>();
  if (!enemy) return;
  _enemyEvents += enemy->OnDamage.Subscribe(this, [this] { Blink(); });
  _enemyEvents += enemy->OnDie.Subscribe(this, [this] { StopBlink(); });
}

}  // namespace game
