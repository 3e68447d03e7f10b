#include "hero/HeroTestWorld.h"

#include "game/LevelSettings.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {

HeroTestWorld::HeroTestWorld(int skinId) {
  // A level held back (inactive) tells the game that one is there, so it spawns none.
  tl::SceneObject* level = tl::SceneObject::Create("Level");
  level->SetActive(false);
  level->AddComponent<LevelSettings>();
  game = tl::SceneObject::Create("Game")->AddComponent<Game>();
  tl::SceneObject* ground = tl::SceneObject::Create("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<tl::BoxCollider>()->SetSize({200, 1, 200});
  joystick = tl::SceneObject::Create("Joystick")->AddComponent<tl::FloatingJoystick>();
  KeySave::SetInt(KeySave::selectedSkinId, skinId);
}

Hero* HeroTestWorld::SpawnHero(tl::Vec3 at, tl::Quat rotation) {
  tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Hero/Hero"), at, rotation);
  return o ? o->GetComponent<Hero>() : nullptr;
}

}  // namespace game::test
