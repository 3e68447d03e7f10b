#pragma once
// Agents that walk a navmesh together, steering around each other (DetourCrowd inside).
// Paths are planned by the crowd within a budget per update, so many agents asking at once
// spread their searches over a few frames (PathPending meanwhile).
#include <deque>
#include <memory>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/NavAgentId.h"
#include "platform/nav/NavAgentParams.h"

namespace tl {

class NavMesh;
struct NavCrowdCore;
class NavPriorityPush;

class NavCrowd {
 public:
  explicit NavCrowd(std::shared_ptr<const NavMesh> mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  const NavMesh& Mesh() const { return *mesh_; }

  // The agent snaps to the nearest point of the mesh. One too far from any stays off the mesh
  // (IsOnMesh false) and does not move until it is warped near the mesh.
  NavAgentId Add(Vec3 position, const NavAgentParams& params = {});
  void Remove(NavAgentId id);
  bool Contains(NavAgentId id) const;
  int Count() const { return count_; }

  const NavAgentParams& Params(NavAgentId id) const;
  void SetParams(NavAgentId id, const NavAgentParams& params);

  // False when no point of the mesh is near the destination; the agent then keeps still.
  bool SetDestination(NavAgentId id, Vec3 destination);
  // Forgets the destination; the agent brakes and stands.
  void ResetPath(NavAgentId id);
  // A stopped agent keeps its destination and path but brakes and stands until resumed.
  void SetStopped(NavAgentId id, bool stopped);
  bool IsStopped(NavAgentId id) const;
  // Moves at once, dropping the path; false (and off the mesh) when no point is near.
  bool Warp(NavAgentId id, Vec3 position);

  void Update(float dt);

  bool IsOnMesh(NavAgentId id) const;
  Vec3 Position(NavAgentId id) const;
  Vec3 Velocity(NavAgentId id) const;
  Vec3 Destination(NavAgentId id) const;
  bool HasDestination(NavAgentId id) const;
  bool HasPath(NavAgentId id) const;
  bool PathPending(NavAgentId id) const;
  // True when the path ends short of the destination, which cannot be reached.
  bool PathPartial(NavAgentId id) const;
  // Along the path; 0 without one.
  float RemainingDistance(NavAgentId id) const;
  // The way ahead: the agent's position, then every corner up to the end of its path.
  std::vector<Vec3> PathCorners(NavAgentId id) const;

  // Full path searches per update; the rest wait for the next updates.
  void SetPathBudget(int searchesPerUpdate) { pathBudget_ = searchesPerUpdate; }

 private:
  struct Agent;
  Agent* Find(NavAgentId id);
  const Agent* Find(NavAgentId id) const;
  bool Place(Agent& agent, Vec3 position);
  void Unplace(Agent& agent);
  void ApplyParams(Agent& agent);
  void Grow();
  void RetargetAgents();
  bool FollowTarget(Agent& agent);
  void PlanPaths();
  bool PlanPath(Agent& agent);
  bool GatherPriorities();
  bool MeetsItsPeers(const Agent& agent) const;
  float SteeredSpeed(const Agent& agent) const;
  float GoalDistance(const Agent& agent, bool& known) const;

  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<NavCrowdCore> core_;
  std::unique_ptr<NavPriorityPush> push_;
  std::vector<Agent> agents_;
  std::vector<uint32_t> freeSlots_;
  std::deque<NavAgentId> pathQueue_;
  std::vector<int> priorities_;  // by crowd index, refreshed every update
  int count_ = 0;
  int pathBudget_ = 64;
};

}  // namespace tl
