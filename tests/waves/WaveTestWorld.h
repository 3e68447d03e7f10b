#pragma once
// A wave manager under the game's camera (the rig's height, distance and pitch), with the game
// in its menu. Ground, the hero and the wave are added per test; waves are written as in the
// level templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "game/LevelSettings.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "hero/HeroShooter.h"
#include "platform/core/Layers.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/LoadReport.h"
#include "platform/data/RecordJson.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/GameTestContext.h"
#include "waves/WaveManager.h"

namespace game::test {

class WaveTestWorld {
 public:
  static constexpr tl::Vec3 kRigOffset{0, 14, -10};
  static constexpr float kRigPitch = 50;
  static constexpr float kFieldOfView = 50;

  WaveTestWorld() {
    // A level held back (inactive) tells the game that one is there, so it spawns none.
    tl::SceneObject* level = tl::SceneObject::Create("Level");
    level->SetActive(false);
    level->AddComponent<LevelSettings>();
    game = tl::SceneObject::Create("Game")->AddComponent<Game>();
    camera = tl::SceneObject::Create("Main Camera")->AddComponent<tl::Camera>();
    camera->isMain = true;
    camera->fieldOfView = kFieldOfView;
    PlaceCamera({});
  }

  void PlaceCamera(tl::Vec3 hero) {
    camera->GetTransform().SetPosition(hero + kRigOffset);
    camera->GetTransform().SetRotation(tl::Quat::Euler(kRigPitch, 0, 0));
  }

  // A slab whose top is the plane y = 0; `layer` by name, empty for the default layer.
  void AddGround(tl::Vec3 center, tl::Vec3 size, const std::string& layer = "") {
    tl::SceneObject* ground = tl::SceneObject::Create("Ground " + layer);
    if (!layer.empty()) ground->SetLayer(tl::Layers::NameToLayer(layer));
    ground->GetTransform().SetPosition(center + tl::Vec3{0, -0.5f, 0});
    ground->AddComponent<tl::BoxCollider>()->SetSize({size.x, 1, size.z});
  }
  void AddWideGround() { AddGround({}, {200, 1, 200}); }

  // The hero from his template, standing: he neither walks by the stick nor shoots.
  Hero* SpawnHero(tl::Vec3 at = {}) {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Hero/Hero"), at, {});
    if (!o) return nullptr;
    o->GetComponent<HeroController>()->SetEnabled(false);
    o->GetComponent<HeroShooter>()->SetEnabled(false);
    return o->GetComponent<Hero>();
  }

  // `waveJson` is the wave record as a level template writes it; the manager starts at once.
  WaveManager* AddWaves(const std::string& waveJson, int maxEnemiesOnScreen = 20) {
    Wave wave;
    tl::LoadReport report;
    EXPECT_TRUE(tl::RecordJson::Read(waveJson, wave, report)) << waveJson;
    manager = tl::SceneObject::Create("Wave Manager")->AddComponent<WaveManager>();
    SetField(*manager, "_wave", wave);
    SetField(*manager, "_maxEnemiesOnScreen", maxEnemiesOnScreen);
    ctx.Step();
    return manager;
  }

  // A group as the templates write it: `count` enemies drawn from `templates`.
  static std::string Group(const std::vector<std::string>& templates, int count) {
    std::string list;
    for (const std::string& t : templates)
      list +=
          (list.empty() ? "" : ", ") + std::string("{\"template\": \"Prefabs/Enemies/") + t + "\"}";
    return "{\"_enemies\": [" + list + "], \"_count\": " + std::to_string(count) + "}";
  }

  template <class V, class C>
  static void SetField(C& component, const char* name, V value) {
    const tl::TypeInfo* info = tl::Types::Of<C>();
    ASSERT_NE(info, nullptr);
    const tl::FieldInfo* field = info->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(info->fromComponent(&component))) = value;
  }

  tl::LogCapture log;
  tl::test::GameTestContext ctx;
  Game* game = nullptr;
  tl::Camera* camera = nullptr;
  WaveManager* manager = nullptr;
};

}  // namespace game::test
