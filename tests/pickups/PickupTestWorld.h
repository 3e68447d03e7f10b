#pragma once
// A running level with the hero at the origin, and helpers to place and find collectables.
#include <vector>

#include "hero/HeroTestWorld.h"
#include "pickups/Dollar.h"
#include "pickups/XPCrystall.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"

namespace game::test {

class PickupTestWorld {
 public:
  PickupTestWorld() {
    hero = world.SpawnHero();
    world.ctx.Step();
    world.BeginLevel();
    world.ctx.Step();
  }

  template <class T>
  T* Place(const char* templatePath, tl::Vec3 at) {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef(templatePath), at, {});
    return o ? o->GetComponent<T>() : nullptr;
  }
  Dollar* PlaceDollar(tl::Vec3 at) { return Place<Dollar>("Prefabs/Pickups/Dollar", at); }

  // The living collectables of a kind, in scene order.
  template <class T>
  static std::vector<T*> Living() {
    std::vector<T*> out;
    for (T* t : tl::Engine::Current().FindObjectsOfType<T>())
      if (!t->GetObject().IsDestroyPending()) out.push_back(t);
    return out;
  }

  int Money() const { return world.game->MoneyCollected(); }

  HeroTestWorld world;
  Hero* hero = nullptr;
};

// Whether the item lies ready for the magnet.
inline bool ColliderOn(const DropItem& item) {
  tl::Collider* c = item.GetObject().GetComponent<tl::Collider>();
  return c && c->Enabled();
}

}  // namespace game::test
