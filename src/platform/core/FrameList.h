#pragma once
// The live behaviours in the order they went live, which the frame calls hook by hook, and
// the ones waiting for their OnStart.
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

namespace tl {

class Behaviour;

class FrameList {
 public:
  void Join(Behaviour& b);
  void Leave(Behaviour& b);
  // OnStart of every behaviour that went live since, also of those that go live meanwhile.
  void RunPendingStarts();
  // The per-frame hooks of the started behaviours that override them; behaviours that go live
  // during a pass wait for the next one.
  void EveryFrame();
  void LateInFrame();
  void EveryPhysicsStep();
  size_t Count() const;
  // The live behaviours as references, for a pass whose calls may destroy any of them.
  std::vector<Ref<Behaviour>> Snapshot() const;

 private:
  void ForEach(void (Behaviour::*hook)(), unsigned char idleFlag);
  void Compact();

  std::vector<Behaviour*> live_;
  bool dirty_ = false;
  int depth_ = 0;
  std::vector<Ref<Behaviour>> startQueue_;
};

}  // namespace tl
