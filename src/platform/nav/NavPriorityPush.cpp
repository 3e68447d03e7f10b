#include "platform/nav/NavPriorityPush.h"

#include <DetourCommon.h>

#include <cmath>

#include "platform/nav/NavMeshCore.h"

namespace tl {
namespace {

// The crowd's own collision pass: four sweeps, each removing 70 % of the overlap.
constexpr int kIterations = 4;
constexpr float kResolveFactor = 0.7f;
constexpr float kMoved = 1e-3f;

bool Walking(const dtCrowdAgent& ag) {
  return ag.active && ag.state == DT_CROWDAGENT_STATE_WALKING;
}

// Pushed by a more important agent that walks: out of its way to the side rather than ahead
// of it, or it would shove the other along its whole path. Turns `diff` (from the pusher to
// the pushed) into that unit direction; false when the pusher stands.
bool SideStep(const dtCrowdAgent& pusher, float* diff, bool leftWhenHeadOn) {
  float speed = dtVlen(pusher.vel);
  if (speed < 0.1f) return false;
  float ahead[3] = {pusher.vel[0] / speed, 0, pusher.vel[2] / speed};
  float side[3];
  dtVmad(side, diff, ahead, -dtVdot2D(diff, ahead));
  side[1] = 0;
  float length = dtVlen(side);
  if (length < 0.1f * dtVlen(diff) + 1e-4f) {
    float sign = leftWhenHeadOn ? 1.0f : -1.0f;
    dtVset(side, -ahead[2] * sign, 0, ahead[0] * sign);
    length = 1;
  }
  dtVscale(diff, side, 1.0f / length);
  return true;
}

}  // namespace

void NavPriorityPush::Begin(const NavCrowdCore& core, const std::vector<int>& priorityOfIndex) {
  priority_ = &priorityOfIndex;
  size_t n = static_cast<size_t>(core.capacity);
  start_.resize(n * 3);
  for (int i = 0; i < core.capacity; ++i) {
    const dtCrowdAgent& ag = core.Agent(i);
    if (ag.active) dtVcopy(&start_[static_cast<size_t>(i) * 3], ag.npos);
  }
}

float NavPriorityPush::Share(int self, int other) const {
  int a = (*priority_)[static_cast<size_t>(self)];
  int b = (*priority_)[static_cast<size_t>(other)];
  return a == b ? 0.5f : (a > b ? 1.0f : 0.0f);
}

void NavPriorityPush::Resolve(NavCrowdCore& core, float dt) {
  size_t n = static_cast<size_t>(core.capacity);
  pos_.resize(n * 3);
  disp_.resize(n * 3);
  // Where the agents were after moving and before the crowd pushed them apart.
  for (int i = 0; i < core.capacity; ++i) {
    const dtCrowdAgent& ag = core.Agent(i);
    if (Walking(ag)) dtVmad(&pos_[static_cast<size_t>(i) * 3], &start_[i * 3u], ag.vel, dt);
  }
  for (int iter = 0; iter < kIterations; ++iter) {
    for (int i = 0; i < core.capacity; ++i) {
      const dtCrowdAgent& ag = core.Agent(i);
      float* disp = &disp_[static_cast<size_t>(i) * 3];
      dtVset(disp, 0, 0, 0);
      if (!Walking(ag)) continue;
      const float* p = &pos_[static_cast<size_t>(i) * 3];
      float weight = 0;
      for (int k = 0; k < ag.nneis; ++k) {
        int j = ag.neis[k].idx;
        const dtCrowdAgent& nei = core.Agent(j);
        float share = Share(i, j);
        if (!Walking(nei) || share == 0) continue;
        float diff[3];
        dtVsub(diff, p, &pos_[static_cast<size_t>(j) * 3]);
        diff[1] = 0;
        float reach = ag.params.radius + nei.params.radius;
        float distSqr = dtVlenSqr(diff);
        if (distSqr > reach * reach) continue;
        float dist = std::sqrt(distSqr);
        float push;
        if (share == 1 && SideStep(nei, diff, i > j)) {
          push = (reach - dist) * kResolveFactor;
        } else if (dist < 0.0001f) {
          // Exactly on top of each other: step sideways off the way we were going.
          dtVset(diff, i > j ? -ag.dvel[2] : ag.dvel[2], 0, i > j ? ag.dvel[0] : -ag.dvel[0]);
          push = 0.01f;
        } else {
          push = (reach - dist) * share * kResolveFactor / dist;
        }
        dtVmad(disp, disp, diff, push);
        weight += 1;
      }
      if (weight > 0) dtVscale(disp, disp, 1.0f / weight);
    }
    for (size_t k = 0; k < n * 3; ++k) pos_[k] += disp_[k];
  }
  for (int i = 0; i < core.capacity; ++i) {
    dtCrowdAgent& ag = core.Agent(i);
    const float* p = &pos_[static_cast<size_t>(i) * 3];
    if (!Walking(ag) || dtVdist2DSqr(p, ag.npos) < kMoved * kMoved) continue;
    ag.corridor.movePosition(p, core.mesh.query, &core.mesh.filter);
    dtVcopy(ag.npos, ag.corridor.getPos());
    if (ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
      ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
    }
  }
}

}  // namespace tl
