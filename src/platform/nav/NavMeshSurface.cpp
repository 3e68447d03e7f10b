#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeInfo.h"
#include "platform/nav/NavigationSystem.h"

namespace tl {

void NavMeshSurface::Describe(Fields<NavMeshSurface>& f) {
  f.Field("settings", &NavMeshSurface::settings_).Method("Bake", &NavMeshSurface::Bake);
}

void NavMeshSurface::Bake() { NavigationSystem::Of(Engine::Current()).BakeScene(settings_, this); }

// Other objects of the level may still be on their way in: the bake waits for first use.
void NavMeshSurface::WhenEnabled() {
  NavigationSystem::Of(Engine::Current()).RequestSceneBake(settings_, this);
}

void NavMeshSurface::WhenDisabled() {
  if (NavigationSystem* system = NavigationSystem::Find()) system->DropSurface(*this);
}

}  // namespace tl
