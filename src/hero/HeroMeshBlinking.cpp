/*
 * Ties the inherited blink to the damage event of the hero found among the parents, once the base
 * class has set itself up.
 */
#include "hero/HeroMeshBlinking.h"

#include "hero/Hero.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void HeroMeshBlinking::OnCreate() {
  MeshBlinking::OnCreate();
  Hero* hero = GetObject().GetComponentInParent<Hero>();
  if (!hero) {
    tl::Destroy(this);
    return;
  }
  _heroDamage = hero->OnDamage.Subscribe(this, [this] { Blink(); });
}

}  // namespace game
