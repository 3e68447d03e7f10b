#pragma once
// Keeps a solver from building on its own output. Bones the animator does not animate would
// otherwise keep last frame's solution and be turned again on top of it every frame.
#include <vector>

#include "platform/math/Quat.h"

namespace tl {

class Transform;

class SolvedBones {
 public:
  // Before solving: bones still holding the last solution get their pose from before it back.
  void Undo(const std::vector<Transform*>& bones) const;
  void RememberInput(const std::vector<Transform*>& bones);
  void RememberOutput(const std::vector<Transform*>& bones);

 private:
  std::vector<Quat> input_;
  std::vector<Quat> output_;
};

}  // namespace tl
