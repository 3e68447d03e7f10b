/*
 * Looks for a Hero component on each object that enters or leaves, and invokes the matching event
 * with him only when one is found.
 */
#include "pickups/Trigger.h"

#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void Trigger::WhenTriggerEnter(tl::Collider& other) {
  if (Hero* hero = other.GetObject().GetComponent<Hero>()) OnHeroEnter.Invoke(*hero);
}

void Trigger::WhenTriggerExit(tl::Collider& other) {
  if (Hero* hero = other.GetObject().GetComponent<Hero>()) OnHeroExit.Invoke(*hero);
}

}  // namespace game
