#pragma once
// A hero from his template with a weapon perk made from its template under his skin, and
// targets for the perks' projectiles.
#include <string>
#include <vector>

#include "enemies/EnemyManager.h"
#include "enemies/FakeEnemy.h"
#include "enemies/IHeroBulletDamageable.h"
#include "hero/HeroSkin.h"
#include "hero/HeroTestWorld.h"
#include "perks/PerkTestSupport.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {

// A box that records the bullet damage it takes; an enemy or a train collider.
class DamageDummy : public tl::Behaviour, public IHeroBulletDamageable {
 public:
  void ApplyHeroBulletDamage(tl::Vec3, tl::Vec3, float damage) override { hits.push_back(damage); }
  bool IsEnemy() const override { return enemy; }

  std::vector<float> hits;
  bool enemy = true;
};

enum class Block { Enemy, NotEnemy, Trigger, Solid };

// A 1 m box standing on the ground at `at`; only the first two kinds take damage.
inline DamageDummy* SpawnBlock(Block kind, tl::Vec3 at) {
  tl::SceneObject* o = tl::SceneObject::Create("Block");
  o->GetTransform().SetPosition(at);
  auto* box = o->AddComponent<tl::BoxCollider>();
  box->SetSize({1, 3, 1});
  box->SetCenter({0, 1.5f, 0});
  box->SetTrigger(kind == Block::Trigger);
  if (kind != Block::Enemy && kind != Block::NotEnemy) return nullptr;
  auto* dummy = o->AddComponent<DamageDummy>();
  dummy->enemy = kind == Block::Enemy;
  return dummy;
}

template <class T>
std::vector<T*> All() {
  return tl::Engine::Current().FindObjectsOfType<T>();
}

struct WeaponPerkWorld {
  WeaponPerkWorld() {
    hero = world.SpawnHero();
    skin = hero->GetObject().GetComponent<HeroSkinManager>()->ActiveSkin();
  }

  // The perk, not yet started: its fields can still be set as a template would.
  template <class T>
  T* MakePerk(const std::string& name) {
    return tl::Instantiate(tl::TemplateOf<T>("Prefabs/Hero/Perks/" + name), &skin->GetObject());
  }
  // Starts the perk and, when asked, unlocks it and begins the level.
  template <class T>
  T* Start(T* perk, bool active = true, bool begun = true) {
    world.ctx.Step();
    if (active) perk->Activate();
    if (begun) world.BeginLevel();
    return perk;
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroSkin* skin = nullptr;
};

}  // namespace game::test
