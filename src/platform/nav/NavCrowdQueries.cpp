// What NavCrowd answers about its agents.
#include <DetourCommon.h>

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavCrowdAgent.h"
#include "platform/nav/NavCrowdCore.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCore.h"

namespace tl {
namespace {

}  // namespace

// Adds up the legs from the agent through the corners the crowd is steering by, without a new path
// query, and sets `known` when that sum reaches the goal. The agent must be on the mesh, since its
// crowd index is used unchecked.
float NavCrowd::GoalDistance(const Agent& a, bool& known) const {
  const dtCrowdAgent& ag = core_->Agent(a.crowdIndex);
  if (ag.ncorners == 0) {
    // No corners yet (a fresh path) or none left (standing on the end).
    float d = dtVdist(ag.npos, ag.corridor.getTarget());
    // A straight line may cut across walls, so it counts only when it is shorter than the reach
    // tolerance.
    known = d < kNavReachTolerance;
    return d;
  }
  float d = dtVdist(ag.npos, ag.cornerVerts);
  for (int i = 1; i < ag.ncorners; ++i)
    d += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  // The crowd keeps just the next few corners. Unless the last one is flagged as the path's end,
  // the sum stops short of the goal.
  known = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  return d;
}

bool NavCrowd::IsOnMesh(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->crowdIndex >= 0;
}

Vec3 NavCrowd::Position(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a) return {};
  return a->crowdIndex < 0 ? a->position : ToVec3(core_->Agent(a->crowdIndex).npos);
}

Vec3 NavCrowd::Velocity(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a || a->crowdIndex < 0) return {};
  return ToVec3(core_->Agent(a->crowdIndex).vel);
}

Vec3 NavCrowd::Destination(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->hasDestination ? a->destination : Position(id);
}

bool NavCrowd::HasDestination(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->hasDestination;
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a || a->crowdIndex < 0 || !a->hasDestination) return false;
  const dtCrowdAgent& ag = core_->Agent(a->crowdIndex);
  // The corridor holds the polygon underfoot even without a path, so the target state has to be
  // valid as well.
  return ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getPathCount() > 0;
}

bool NavCrowd::PathPending(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a || !a->hasDestination) return false;
  // These two waits are the crowd's own and do not show in Detour's target state, so they are
  // checked first, even for an agent off the mesh.
  if (a->retarget || a->queued) return true;
  if (a->crowdIndex < 0) return false;
  unsigned char state = core_->Agent(a->crowdIndex).targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::PathPartial(NavAgentId id) const {
  // HasPath goes first: it rules out an unknown id and an agent off the mesh, so Find and the
  // index need no check.
  return HasPath(id) && core_->Agent(Find(id)->crowdIndex).partial;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  if (!HasPath(id)) return 0;
  const Agent& a = *Find(id);
  bool known = false;
  float d = GoalDistance(a, known);
  if (known) return d;
  NavPath path;
  path.corners = PathCorners(id);
  return path.Length();
}

std::vector<Vec3> NavCrowd::PathCorners(NavAgentId id) const {
  std::vector<Vec3> out{Position(id)};
  if (!HasPath(id)) return out;
  const dtCrowdAgent& ag = core_->Agent(Find(id)->crowdIndex);
  float corners[kMaxCorners * 3];
  int count = 0;
  // Straightens the whole corridor anew, because the agent's own corner list covers only the next
  // few.
  mesh_->Core().query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                        ag.corridor.getPathCount(), corners, nullptr, nullptr,
                                        &count, kMaxCorners);
  // The first corner is the agent's own position.
  for (int i = 1; i < count; ++i) out.push_back(ToVec3(&corners[i * 3]));
  return out;
}

}  // namespace tl
