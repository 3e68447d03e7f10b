/*
 * Answers questions about one shared level-list asset. Each query fetches it through Instance()
 * and falls back to 0 or an empty reference when it cannot be loaded.
 */
#include "game/LevelManager.h"

#include "game/ILevelTutorial.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"

namespace game {

void LevelManager::Describe(tl::Fields<LevelManager>& f) {
  f.Field("_heroPrefab", &LevelManager::_heroPrefab).Field("_levels", &LevelManager::_levels);
}

std::shared_ptr<const LevelManager> LevelManager::Instance() {
  // The cache is a weak pointer and does not keep the asset alive. After a failed load it holds
  // null, so the next call tries again.
  if (auto loaded = _instance.lock()) return loaded;
  auto loaded = tl::Assets::Load<LevelManager>(kResourcesPath);
  if (!loaded) tl::Log::Error("the level list '{}' could not be loaded", kResourcesPath);
  _instance = loaded;
  return loaded;
}

tl::TemplateOf<Hero> LevelManager::HeroPrefab() {
  auto manager = Instance();
  return manager ? manager->_heroPrefab : tl::TemplateOf<Hero>();
}

int LevelManager::LevelCount() {
  auto manager = Instance();
  return manager ? static_cast<int>(manager->_levels.size()) : 0;
}

tl::TemplateRef LevelManager::GetPrefab(int levelId) {
  auto manager = Instance();
  // Checked before the cast to size_t, which would turn -1 into a huge index. With 3 levels, ids 0
  // to 2 pass.
  if (!manager || levelId < 0 || levelId >= static_cast<int>(manager->_levels.size())) return {};
  return manager->_levels[static_cast<size_t>(levelId)];
}

int LevelManager::TeachingLevelCount() {
  int count = 0;
  for (int id = 0; id < LevelCount(); ++id) {
    tl::SceneObject* root = GetPrefab(id).Root();
    // Only an unbroken run from the start counts: templates with, with, without, with a tutorial
    // give 2.
    if (!root || !root->GetComponentInChildren<ILevelTutorial>(true)) break;
    ++count;
  }
  return count;
}

}  // namespace game
