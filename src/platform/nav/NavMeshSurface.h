#pragma once
// The level's navmesh: when it is enabled (the level loads) the navmesh is baked from the
// NavStatic geometry of the loaded scenes, before navigation is next used. Disabling it (the
// level unloads) drops that navmesh.
#include "platform/core/Component.h"
#include "platform/nav/NavMeshSettings.h"

namespace tl {

class NavMeshSurface : public Component {
 public:
  static void Describe(Fields<NavMeshSurface>& f);

  const NavMeshSettings& Settings() const { return settings_; }
  void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }
  // Bakes at once, for geometry that changed after the level loaded.
  void Bake();

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  NavMeshSettings settings_;
};

}  // namespace tl
