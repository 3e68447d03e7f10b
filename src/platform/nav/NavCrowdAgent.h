#pragma once
// What a NavCrowd keeps per agent. Only the crowd's sources include it.
#include "platform/nav/NavCrowd.h"

namespace tl {

// Closer than this, a point counts as reached.
inline constexpr float kNavReachTolerance = 0.01f;

struct NavCrowd::Agent {
  uint32_t generation = 0;
  bool used = false;
  NavAgentParams params;
  int crowdIndex = -1;  // -1 while off the mesh
  Vec3 position;        // kept while off the mesh
  Vec3 destination;     // on the mesh
  bool hasDestination = false;
  bool retarget = false;  // the destination changed since the last update
  bool queued = false;    // waits for a full path search
  bool stopped = false;
  // What the crowd was last told.
  float maxSpeed = -1;
  bool avoiding = true;
};

}  // namespace tl
