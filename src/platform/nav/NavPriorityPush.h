#pragma once
// DetourCrowd pushes two overlapping agents apart by half the overlap each. When the crowd
// mixes avoidance priorities, this redoes those pushes after its update so that the less
// important agent of a pair takes the whole push and the more important one keeps its way.
#include <vector>

#include "platform/nav/NavCrowdCore.h"

namespace tl {

class NavPriorityPush {
 public:
  // Call before the crowd update: remembers where every agent starts.
  void Begin(const NavCrowdCore& core, const std::vector<int>& priorityOfIndex);
  // Call after the crowd update with the same step.
  void Resolve(NavCrowdCore& core, float dt);

 private:
  float Share(int self, int other) const;

  const std::vector<int>* priority_ = nullptr;  // by crowd index; lower is more important
  std::vector<float> start_;                    // x, y, z by crowd index
  std::vector<float> pos_;
  std::vector<float> disp_;
};

}  // namespace tl
