/*
 * Hooks into the engine's start-up to create one template instance and mark it as kept across
 * scene loads; if the template yields no object, an error is logged and nothing is kept.
 */
#include "game/GlobalObjects.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace game {

void GlobalObjects::Initialize() {
  tl::SceneObject* instance = tl::Instantiate(tl::TemplateRef("Prefabs/Global Objects"));
  if (!instance) {
    tl::Log::Error("the template 'Prefabs/Global Objects' could not be instantiated");
    return;
  }
  tl::Engine::Current().KeepAcrossLoads(*instance);
}

void GlobalObjects::Install(tl::Engine& engine) { engine.AddStartupHook(&GlobalObjects::Initialize); }

}  // namespace game
