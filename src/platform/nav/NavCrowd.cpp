/*
 * Runs agents on top of DetourCrowd but plans their paths and weighs their priorities itself. An
 * id leads to a slot in agents_ with the settings and destination; crowdIndex links the slot to
 * its Detour agent and is negative off the mesh. Setting a destination only leaves a mark, and
 * Update acts on it: it retargets, plans within a budget, sets speeds and avoidance, then steps
 * the crowd.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/NavCrowdAgent.h"
#include "platform/nav/NavCrowdCore.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCore.h"
#include "platform/nav/NavPriorityPush.h"

namespace tl {
namespace {

constexpr int kInitialCapacity = 64;
constexpr float kPlacementRange = 10.0f;
// A destination that moved less than this slides the end of the path along the surface
// instead of searching a new path.
constexpr float kFollowRange = 3.0f;
constexpr int kCorridorPolys = 256;  // the size of DetourCrowd's corridors
constexpr float kSeparationWeight = 2.0f;
constexpr int kLeastImportant = 99;

// maxSpeed comes in separately because Update lowers it below a.speed to brake or stop.
dtCrowdAgentParams MakeParams(const NavAgentParams& a, float maxSpeed, bool avoid) {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = maxSpeed;
  // Neighbours are capped at the six nearest anyway; a shorter reach mostly saves the grid
  // search in a dense crowd.
  p.collisionQueryRange = a.radius * 4;
  p.pathOptimizationRange = a.radius * 30;
  // Less important agents keep farther from the others, so they are the ones that yield.
  float importance = static_cast<float>(a.priority) / kLeastImportant;
  // Priority 0 gets a weight of 0.2, 50 about 1.1 and 99 the full 2.
  p.separationWeight = kSeparationWeight * (0.1f + 0.9f * importance);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (avoid) p.updateFlags |= DT_CROWD_SEPARATION;
  if (avoid && a.avoidance != NavAvoidance::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Low to High are 1 to 4 and become Detour's types 0 to 3; None has no type, so it is kept out
    // above.
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.avoidance) - 1);
  }
  return p;
}

// Keeps the ranges the rest relies on: a positive radius, a priority that puts importance within
// 0..1, and no negative acceleration under the square root in SteeredSpeed.
NavAgentParams Sanitized(NavAgentParams p) {
  p.radius = std::max(p.radius, 0.01f);
  p.height = std::max(p.height, 0.01f);
  p.speed = std::max(p.speed, 0.0f);
  p.acceleration = std::max(p.acceleration, 0.0f);
  p.stoppingDistance = std::max(p.stoppingDistance, 0.0f);
  p.priority = std::clamp(p.priority, 0, kLeastImportant);
  return p;
}

}  // namespace

// core_ is built from mesh_, so mesh_ has to be declared before it. Holding the shared pointer
// keeps the mesh alive as long as the crowd.
NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh)
    : mesh_(std::move(mesh)),
      core_(std::make_unique<NavCrowdCore>(mesh_->Core(), kInitialCapacity)),
      push_(std::make_unique<NavPriorityPush>()) {}

NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
  return const_cast<Agent*>(static_cast<const NavCrowd*>(this)->Find(id));
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
  if (!id || id.slot >= agents_.size()) return nullptr;
  const Agent& a = agents_[id.slot];
  return a.used && a.generation == id.generation ? &a : nullptr;
}

NavAgentId NavCrowd::Add(Vec3 position, const NavAgentParams& params) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(agents_.size());
    agents_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Agent& a = agents_[slot];
  // Read before the slot is wiped, so that ids of its former agent stay invalid. After the largest
  // value it goes on with 1, since 0 marks an empty id.
  uint32_t generation = a.generation + 1 == 0 ? 1 : a.generation + 1;
  a = Agent{};
  a.generation = generation;
  a.used = true;
  a.params = Sanitized(params);
  a.position = position;
  // A failure is accepted: the agent keeps its id and stays off the mesh until a Warp places it.
  Place(a, position);
  ++count_;
  return {slot, generation};
}

void NavCrowd::Remove(NavAgentId id) {
  Agent* a = Find(id);
  if (!a) return;
  Unplace(*a);
  a->used = false;
  freeSlots_.push_back(id.slot);
  --count_;
}

bool NavCrowd::Contains(NavAgentId id) const { return Find(id) != nullptr; }

// Expects an agent that is not in the Detour crowd at the moment. It looks for a mesh point within
// the snap range first and in a wider box only after that.
bool NavCrowd::Place(Agent& a, Vec3 position) {
  const NavMeshCore& mesh = mesh_->Core();
  Vec3 nearest;
  if (!mesh.Nearest(position, mesh.SnapExtents(), nearest) &&
      !mesh.Nearest(position, {kPlacementRange, kPlacementRange, kPlacementRange}, nearest)) {
    a.position = position;
    return false;
  }
  a.maxSpeed = a.params.speed;
  a.avoiding = true;
  dtCrowdAgentParams params = MakeParams(a.params, a.maxSpeed, a.avoiding);
  int index = core_->crowd->addAgent(Ptr(nearest), &params);
  // No free place: Grow replaces core_, so the crowd is read afresh for the second try. This agent
  // still has a negative index, and Grow skips it.
  if (index < 0) {
    Grow();
    index = core_->crowd->addAgent(Ptr(nearest), &params);
    if (index < 0) return false;
  }
  a.crowdIndex = index;
  a.position = nearest;
  // A freshly added Detour agent has no target, so a destination must be planned again.
  a.retarget = a.hasDestination;
  return true;
}

void NavCrowd::Unplace(Agent& a) {
  if (a.crowdIndex < 0) return;
  a.position = ToVec3(core_->Agent(a.crowdIndex).npos);
  core_->crowd->removeAgent(a.crowdIndex);
  a.crowdIndex = -1;
}

// Moves the agents into a crowd of twice the capacity, 64 becoming 128. Detour indices may change,
// but ids and pathQueue_ name slots and stay valid.
void NavCrowd::Grow() {
  auto next = std::make_unique<NavCrowdCore>(mesh_->Core(), core_->capacity * 2);
  for (Agent& a : agents_) {
    if (!a.used || a.crowdIndex < 0) continue;
    const dtCrowdAgent& old = core_->Agent(a.crowdIndex);
    int index = next->crowd->addAgent(old.npos, &old.params);
    dtCrowdAgent& moved = next->Agent(index);
    dtVcopy(moved.vel, old.vel);
    // A finished path is copied with its corridor, which spares a new search; the other agents are
    // marked to plan again.
    if (old.targetState == DT_CROWDAGENT_TARGET_VALID) {
      moved.corridor.setCorridor(old.corridor.getTarget(), old.corridor.getPath(),
                                 old.corridor.getPathCount());
      moved.targetState = old.targetState;
      moved.targetRef = old.targetRef;
      moved.partial = old.partial;
      dtVcopy(moved.targetPos, old.targetPos);
    } else {
      a.retarget = a.hasDestination;
    }
    a.crowdIndex = index;
  }
  core_ = std::move(next);
}

const NavAgentParams& NavCrowd::Params(NavAgentId id) const {
  static const NavAgentParams kNone;
  const Agent* a = Find(id);
  return a ? a->params : kNone;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  Agent* a = Find(id);
  if (!a) return;
  a->params = Sanitized(params);
  // Full speed for now; the next Update works out braking or stopping before the crowd moves.
  a->maxSpeed = a->params.speed;
  ApplyParams(*a);
}

void NavCrowd::ApplyParams(Agent& a) {
  if (a.crowdIndex < 0) return;
  dtCrowdAgentParams params = MakeParams(a.params, a.maxSpeed, a.avoiding);
  core_->crowd->updateAgentParameters(a.crowdIndex, &params);
}

bool NavCrowd::SetDestination(NavAgentId id, Vec3 destination) {
  Agent* a = Find(id);
  if (!a) return false;
  const NavMeshCore& mesh = mesh_->Core();
  Vec3 onMesh;
  if (!mesh.Nearest(destination, mesh.SnapExtents(), onMesh) &&
      !mesh.Nearest(destination, {kPlacementRange, kPlacementRange, kPlacementRange}, onMesh)) {
    return false;
  }
  // Stored as the point on the mesh. The search waits for Update, so several calls before it lead
  // to one search at most.
  a->destination = onMesh;
  a->hasDestination = true;
  a->retarget = true;
  return true;
}

void NavCrowd::ResetPath(NavAgentId id) {
  Agent* a = Find(id);
  if (!a) return;
  a->hasDestination = false;
  a->retarget = false;
  // The entry stays in pathQueue_, where PlanPaths skips it because of this flag.
  a->queued = false;
  if (a->crowdIndex >= 0) core_->crowd->resetMoveTarget(a->crowdIndex);
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  if (Agent* a = Find(id)) a->stopped = stopped;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->stopped;
}

bool NavCrowd::Warp(NavAgentId id, Vec3 position) {
  Agent* a = Find(id);
  if (!a) return false;
  Unplace(*a);
  a->queued = false;
  return Place(*a, position);
}

void NavCrowd::Update(float dt) {
  if (dt <= 0) return;
  RetargetAgents();
  PlanPaths();
  bool mixed = GatherPriorities();
  for (Agent& a : agents_) {
    if (!a.used || a.crowdIndex < 0) continue;
    float speed = SteeredSpeed(a);
    bool avoid = !mixed || MeetsItsPeers(a);
    // A Detour agent is updated only when its speed or avoidance changed.
    if (speed == a.maxSpeed && avoid == a.avoiding) continue;
    a.maxSpeed = speed;
    a.avoiding = avoid;
    ApplyParams(a);
  }
  if (!mixed) {
    core_->crowd->update(dt, nullptr);
    return;
  }
  // Begin must see the crowd before the step and Resolve after it. With equal priorities nobody
  // has to yield, so the branch above leaves both out.
  push_->Begin(*core_, priorities_);
  core_->crowd->update(dt, nullptr);
  push_->Resolve(*core_, dt);
}

bool NavCrowd::GatherPriorities() {
  priorities_.assign(static_cast<size_t>(core_->capacity), 0);
  bool mixed = false;
  int first = -1;
  for (const Agent& a : agents_) {
    if (!a.used || a.crowdIndex < 0) continue;
    priorities_[static_cast<size_t>(a.crowdIndex)] = a.params.priority;
    if (first < 0) first = a.params.priority;
    mixed = mixed || a.params.priority != first;
  }
  return mixed;
}

// Agents only steer around and keep apart from neighbours at least as important as
// themselves; when every neighbour is less important the agent keeps its line and the others
// make way.
bool NavCrowd::MeetsItsPeers(const Agent& a) const {
  // The neighbours date from the previous crowd step. Priority 50 next to 60 and 80 gives false,
  // and the agent stops avoiding; a neighbour with 50 or 10 gives true.
  const dtCrowdAgent& ag = core_->Agent(a.crowdIndex);
  for (int k = 0; k < ag.nneis; ++k) {
    if (priorities_[static_cast<size_t>(ag.neis[k].idx)] <= a.params.priority) return true;
  }
  return false;
}

void NavCrowd::RetargetAgents() {
  for (uint32_t slot = 0; slot < agents_.size(); ++slot) {
    Agent& a = agents_[slot];
    if (!a.used || !a.retarget || a.crowdIndex < 0) continue;
    a.retarget = false;
    // An agent already queued needs no second entry, since PlanPath reads the newest destination
    // when its turn comes.
    if (a.queued || FollowTarget(a)) continue;
    a.queued = true;
    pathQueue_.push_back({slot, a.generation});
  }
}

// Moves the end of a complete path instead of searching. On false the corridor may already have
// changed; the full search that follows replaces it.
bool NavCrowd::FollowTarget(Agent& a) {
  dtCrowdAgent& ag = core_->Agent(a.crowdIndex);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.partial ||
      ag.corridor.getPathCount() == 0) {
    return false;
  }
  const float* dest = Ptr(a.destination);
  if (dtVdist2DSqr(ag.corridor.getTarget(), dest) > kFollowRange * kFollowRange) return false;
  const NavMeshCore& mesh = mesh_->Core();
  if (!ag.corridor.moveTargetPosition(dest, mesh.query, &mesh.filter)) return false;
  // Blocked on the way (a wall between the old and the new end): needs a real search.
  if (dtVdist2DSqr(ag.corridor.getTarget(), dest) > kNavReachTolerance * kNavReachTolerance) {
    return false;
  }
  ag.targetRef = ag.corridor.getLastPoly();
  dtVcopy(ag.targetPos, dest);
  return true;
}

void NavCrowd::PlanPaths() {
  // Counts searches only; stale entries cost nothing. With a budget of 2 and three agents waiting,
  // the third is planned in the next Update.
  int budget = pathBudget_;
  while (budget > 0 && !pathQueue_.empty()) {
    NavAgentId id = pathQueue_.front();
    pathQueue_.pop_front();
    Agent* a = Find(id);
    if (!a || !a->queued) continue;
    a->queued = false;
    if (a->crowdIndex < 0 || !a->hasDestination) continue;
    PlanPath(*a);
    --budget;
  }
}

bool NavCrowd::PlanPath(Agent& a) {
  dtCrowdAgent& ag = core_->Agent(a.crowdIndex);
  const NavMeshCore& mesh = mesh_->Core();
  Vec3 end;
  dtPolyRef endRef = mesh.Nearest(a.destination, mesh.SnapExtents(), end);
  dtPolyRef path[kCorridorPolys];
  int count = 0;
  if (endRef) {
    // A path longer than the buffer comes back cut off and then counts as partial.
    mesh.query->findPath(ag.corridor.getFirstPoly(), endRef, ag.npos, Ptr(end), &mesh.filter, path,
                         &count, kCorridorPolys);
  }
  if (count == 0) {
    core_->crowd->resetMoveTarget(a.crowdIndex);
    return false;
  }
  Vec3 target = end;
  ag.partial = path[count - 1] != endRef;
  // The corridor's target must lie on its last polygon, so an end out of reach is replaced by the
  // nearest point on the last polygon of the path.
  if (ag.partial) mesh.query->closestPointOnPoly(path[count - 1], Ptr(end), Ptr(target), nullptr);
  ag.corridor.setCorridor(Ptr(target), path, count);
  ag.boundary.reset();
  // Marks the target as already solved, so that Detour does not start a search of its own for it.
  ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  ag.targetRef = endRef;
  dtVcopy(ag.targetPos, Ptr(end));
  ag.targetReplan = false;
  ag.targetReplanTime = 0;
  ag.targetPathqRef = DT_PATHQ_INVALID;
  return true;
}

float NavCrowd::SteeredSpeed(const Agent& a) const {
  if (a.stopped) return 0;
  const dtCrowdAgent& ag = core_->Agent(a.crowdIndex);
  if (!a.hasDestination || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return a.params.speed;
  bool known = false;
  float room = GoalDistance(a, known) - a.params.stoppingDistance;
  if (!known) return a.params.speed;
  if (room <= 0) return 0;
  if (!a.params.autoBraking) return a.params.speed;
  // The highest speed from which the agent can still halt within room: acceleration 8 with 0.5
  // left gives 2.83. At speed 3.5 braking begins about 0.77 before the stop.
  return std::min(a.params.speed, std::sqrt(2 * a.params.acceleration * room));
}

}  // namespace tl
