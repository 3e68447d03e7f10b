#pragma once
// How much each rig of a crowd costs this frame: the nearest draw in full detail and cast into
// the shadow map, up to a budget each and within the rig's own distances; the rest draw their
// low-detail twins and lay blob shadows, too small on screen for the difference to show.
namespace tl {

struct RigDetail {
  bool low = false;
  bool shadowMap = true;  // else a blob shadow
};

class RigBudget {
 public:
  // Without shadows in the view nothing casts, and a blob would be the only shadow on screen.
  RigBudget(int fullDetail, int shadowMap, bool shadows)
      : fullDetail_(fullDetail), shadowMap_(shadowMap), shadows_(shadows) {}

  // Asked nearest rig first; `Drawn` spends the budget on what a rig drew.
  RigDetail Choose(float distance, float lowDetailDistance, float shadowDistance) const;
  void Drawn(RigDetail detail);

 private:
  int fullDetail_, shadowMap_;
  bool shadows_;
  int full_ = 0, casting_ = 0;
};

}  // namespace tl
