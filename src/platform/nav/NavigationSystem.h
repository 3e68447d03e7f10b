#pragma once
// The engine's navigation: the level's navmesh and the crowd of NavAgents walking it. Agents
// move, and turn their objects, in the animation phase of the frame.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavDebugGeometry.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace tl {

class Engine;
class NavAgent;
class NavCrowd;
class NavMesh;
class NavMeshSurface;

class NavigationSystem final : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  // The engine's navigation, installed at its place in the frame on first use.
  static NavigationSystem& Of(Engine& engine);
  // The current engine's navigation if it has one; never installs.
  static NavigationSystem* Find();

  // Bakes now, or takes the tiles of an earlier bake of the same geometry and settings; every
  // enabled agent moves onto the new mesh and keeps its destination.
  void Bake(const NavGeometry& geometry, const NavMeshSettings& settings = {});
  // Bakes now from the NavStatic colliders of the loaded scenes, for `owner` if given.
  void BakeScene(const NavMeshSettings& settings, NavMeshSurface* owner = nullptr);
  // Bakes from the scene before navigation is next used (at the latest this frame's agents'
  // move), once everything the level brings has been created.
  void RequestSceneBake(const NavMeshSettings& settings, NavMeshSurface* owner);
  // Drops the mesh if `surface` baked it (or asked for it): its level is going away.
  void DropSurface(const NavMeshSurface& surface);
  void Clear();

  // The mesh, after any requested bake; null when there is none.
  const NavMesh* Mesh();
  NavDebugGeometry DebugGeometry();

  void Animate(float scaledDelta) override;

  // Kept by the agents themselves.
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  bool WarpAgent(NavAgent& agent);
  // The crowd as it is; null before the first bake. Never bakes, so that setting up an agent
  // while the level is still being created cannot bake half a level.
  NavCrowd* Crowd() const { return crowd_.get(); }
  bool BakePending() const { return pendingBake_.has_value(); }

 private:
  void Prepare();
  void Place(NavAgent& agent);
  void FollowMovedObjects();
  void MoveObjects(float dt);
  void Written(NavAgent& agent);

  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavAgent*> agents_;
  std::optional<NavMeshSettings> pendingBake_;
  Ref<NavMeshSurface> owner_;
};

}  // namespace tl
