/*
 * Keeps one navmesh, the crowd built on it and the list of registered agents in step. A bake runs
 * at once or waits in pendingBake_ until Prepare, which Mesh, DebugGeometry and Animate pass
 * through before they touch the mesh. In a frame, objects moved by hand are first carried into the
 * crowd, then the crowd is stepped, then its positions are written back to the transforms. An
 * agent's id_ belongs to the current crowd, so whatever drops the crowd also resets the ids.
 */
#include "platform/nav/NavigationSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSceneGeometry.h"

namespace tl {
namespace {

// Moves shorter than this are our own writes read back through the transform's float math.
constexpr float kMovedByHand = 1e-3f;
// Below this speed an agent keeps facing where it faced.
constexpr float kTurnSpeed = 0.05f;

}  // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
  // Agents still registered must not keep pointing at a system that is gone. A null system_ also
  // lets them register again, since Register turns away agents that have one.
  for (NavAgent* agent : agents_) {
    agent->system_ = nullptr;
    agent->slot_ = -1;
  }
}

NavigationSystem& NavigationSystem::Of(Engine& engine) {
  return engine.SystemOf<NavigationSystem>(system_order::kNavigation);
}

NavigationSystem* NavigationSystem::Find() { return Engine::CurrentSystem<NavigationSystem>(); }

void NavigationSystem::Bake(const NavGeometry& geometry, const NavMeshSettings& settings) {
  pendingBake_.reset();
  // Destinations survive the new mesh; paths are planned again on it.
  std::vector<std::optional<Vec3>> destinations;
  // Entry i of destinations belongs to agents_[i], so the list must not change before the second
  // loop has run. The ids are reset here because they refer to the crowd dropped below.
  for (NavAgent* agent : agents_) {
    bool going = crowd_ && crowd_->HasDestination(agent->id_);
    destinations.push_back(going ? std::optional(crowd_->Destination(agent->id_)) : std::nullopt);
    agent->id_ = {};
  }
  crowd_.reset();
  mesh_ = NavMesh::Bake(geometry, settings, &NavBakeCache::Shared());
  crowd_ = std::make_unique<NavCrowd>(mesh_);
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavAgent& agent = *agents_[i];
    // A destination still pending on the agent wins over the one read from the old crowd.
    if (destinations[i] && !agent.pendingDestination_) agent.pendingDestination_ = destinations[i];
    Place(agent);
  }
}

void NavigationSystem::BakeScene(const NavMeshSettings& settings, NavMeshSurface* owner) {
  // With a null owner no DropSurface call matches, so that mesh stays until Clear or another bake.
  owner_ = owner;
  Bake(NavSceneGeometry::Gather(Engine::Current()), settings);
}

void NavigationSystem::RequestSceneBake(const NavMeshSettings& settings, NavMeshSurface* owner) {
  // A second request before Prepare replaces the first. Until then the current mesh and crowd stay
  // in use.
  pendingBake_ = settings;
  owner_ = owner;
}

void NavigationSystem::DropSurface(const NavMeshSurface& surface) {
  if (owner_ == &surface) Clear();
}

void NavigationSystem::Clear() {
  pendingBake_.reset();
  owner_.Reset();
  crowd_.reset();
  mesh_.reset();
  // The agents stay registered, so a later bake places them again, but destinations held by the
  // dropped crowd are lost.
  for (NavAgent* agent : agents_) agent->id_ = {};
}

void NavigationSystem::Prepare() {
  if (pendingBake_) BakeScene(*pendingBake_, owner_.Get());
}

const NavMesh* NavigationSystem::Mesh() {
  Prepare();
  return mesh_.get();
}

NavDebugGeometry NavigationSystem::DebugGeometry() {
  NavDebugGeometry out;
  if (!Mesh()) return out;
  out.meshTriangles = mesh_->DebugTriangles();
  // Bake and Clear set and drop the mesh and crowd together, so a mesh implies a crowd here.
  for (NavAgent* agent : agents_) out.agentPaths.push_back(crowd_->PathCorners(agent->id_));
  return out;
}

void NavigationSystem::Register(NavAgent& agent) {
  if (agent.system_) return;
  agent.system_ = this;
  agent.slot_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
  // Without a crowd the agent just waits in the list; the next Bake places it.
  if (crowd_) Place(agent);
}

void NavigationSystem::Unregister(NavAgent& agent) {
  if (agent.system_ != this) return;
  if (crowd_) crowd_->Remove(agent.id_);
  size_t slot = static_cast<size_t>(agent.slot_);
  // Removal fills the gap with the last agent. With four agents and slot 1 leaving, the agent from
  // slot 3 moves to slot 1 and gets slot_ 1. If the leaving agent is itself last it is assigned to
  // itself, which is why its own slot_ is set to -1 only afterwards.
  agents_[slot] = agents_.back();
  agents_[slot]->slot_ = static_cast<int>(slot);
  agents_.pop_back();
  agent.system_ = nullptr;
  agent.slot_ = -1;
  agent.id_ = {};
  agent.pendingDestination_.reset();
}

// Needs a crowd. The pending destination is handed over and cleared even when the agent is off the
// mesh; in that case the object stays where it is instead of snapping to the crowd's position.
void NavigationSystem::Place(NavAgent& agent) {
  agent.id_ = crowd_->Add(agent.GetTransform().Position(), agent.Params());
  crowd_->SetStopped(agent.id_, agent.stopped_);
  if (agent.pendingDestination_) crowd_->SetDestination(agent.id_, *agent.pendingDestination_);
  agent.pendingDestination_.reset();
  if (!crowd_->IsOnMesh(agent.id_)) {
    Log::Warning("NavAgent on '{}' is too far from the navmesh to be placed",
                 agent.GetObject().Name());
  } else {
    agent.GetTransform().SetPosition(crowd_->Position(agent.id_));
  }
  Written(agent);
}

bool NavigationSystem::WarpAgent(NavAgent& agent) {
  if (!crowd_ || agent.system_ != this) return false;
  bool placed = crowd_->Warp(agent.id_, agent.GetTransform().Position());
  if (placed) agent.GetTransform().SetPosition(crowd_->Position(agent.id_));
  // Recorded on failure too, otherwise FollowMovedObjects would see the same move and try the warp
  // again.
  Written(agent);
  return placed;
}

void NavigationSystem::Written(NavAgent& agent) {
  // Reads the transform back instead of storing the crowd's position, so rounding in the transform
  // does not look like a move by hand.
  agent.writtenPosition_ = agent.GetTransform().Position();
}

void NavigationSystem::Animate(float scaledDelta) {
  Prepare();
  if (!crowd_) return;
  FollowMovedObjects();
  crowd_->Update(scaledDelta);
  MoveObjects(scaledDelta);
}

// An object moved by hand (or with its parent) takes its agent along.
void NavigationSystem::FollowMovedObjects() {
  for (NavAgent* agent : agents_) {
    Vec3 now = agent->GetTransform().Position();
    if (Vec3::Distance(now, agent->writtenPosition_) <= kMovedByHand) continue;
    if (crowd_->Warp(agent->id_, now))
      agent->GetTransform().SetPosition(crowd_->Position(agent->id_));
    Written(*agent);
  }
}

void NavigationSystem::MoveObjects(float dt) {
  // With no time passed the transforms are left alone, though moves by hand have already been
  // followed.
  if (dt <= 0) return;
  for (NavAgent* agent : agents_) {
    if (!crowd_->IsOnMesh(agent->id_)) continue;
    Transform& t = agent->GetTransform();
    Vec3 velocity = crowd_->Velocity(agent->id_);
    // Without the vertical part the object stays level on slopes, and the speed test counts
    // horizontal motion only.
    velocity.y = 0;
    if (agent->updateRotation_ && velocity.Length() > kTurnSpeed) {
      // The turn is limited per frame: an angularSpeed_ of 120 and a dt of 0.02 allow 2.4.
      Quat facing = Quat::RotateTowards(t.Rotation(), Quat::LookRotation(velocity),
                                        agent->angularSpeed_ * dt);
      t.SetPositionAndRotation(crowd_->Position(agent->id_), facing);
    } else {
      t.SetPosition(crowd_->Position(agent->id_));
    }
    Written(*agent);
  }
}

}  // namespace tl
