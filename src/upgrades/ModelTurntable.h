#pragma once
// Turns its object about the up axis at a steady speed in real time, so a preview keeps
// turning while the game is paused behind it.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class ModelTurntable : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<ModelTurntable>& f);
  void EveryFrame() override;

 private:
  float _degreesPerSecond = 40;
};

}  // namespace game
