/*
 * Both loads go through the current engine: LoadLevel() picks the scene by its fixed index,
 * LoadCurrentLevel() reloads whichever scene is active by its name.
 */
#include "game/LevelLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

void LevelLoader::OnStart() { LoadLevel(); }

void LevelLoader::LoadLevel() { tl::Engine::Current().LoadScene(kGameSceneIndex); }

void LevelLoader::LoadCurrentLevel() {
  tl::Engine& e = tl::Engine::Current();
  e.LoadScene(e.ActiveScene().Name());
}

tl::Scene& LevelLoader::ActiveScene() { return tl::Engine::Current().ActiveScene(); }

}  // namespace game
