#include "game/LevelSettings.h"

#include "game/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace game {

void LevelSettings::Describe(tl::Fields<LevelSettings>& f) {
  f.Field("_heroPoint", &LevelSettings::_heroPoint);
}

void LevelSettings::OnCreate() {
  // The game flow places the hero's template; what makes it a hero is the hero's own business.
  tl::TemplateRef hero = LevelManager::HeroPrefab();
  if (hero.Empty()) {
    tl::Log::Error("level '{}': the level list names no hero template", GetObject().Name());
    return;
  }
  // Without a point the level's own origin is the spawn.
  const tl::Transform& point = _heroPoint ? _heroPoint->GetTransform() : GetTransform();
  if (!tl::Instantiate(hero, point.Position(), point.Rotation()))
    tl::Log::Error("level '{}': the hero template '{}' gave no object", GetObject().Name(),
                   hero.Path());
}

}  // namespace game
