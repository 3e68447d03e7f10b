#pragma once
// The DetourCrowd side of a NavCrowd. Only navigation sources include it.
#include <DetourCrowd.h>

namespace tl {

struct NavMeshCore;

struct NavCrowdCore {
  NavCrowdCore(const NavMeshCore& mesh, int capacity);
  NavCrowdCore(const NavCrowdCore&) = delete;
  NavCrowdCore& operator=(const NavCrowdCore&) = delete;
  ~NavCrowdCore();

  dtCrowdAgent& Agent(int index) { return *crowd->getEditableAgent(index); }
  const dtCrowdAgent& Agent(int index) const { return *crowd->getAgent(index); }

  const NavMeshCore& mesh;
  dtCrowd* crowd = nullptr;
  int capacity = 0;
};

}  // namespace tl
