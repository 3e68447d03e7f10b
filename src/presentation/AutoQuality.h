#pragma once
// The automatic quality setting: every couple of seconds of real time it hands the frame
// timings to a QualityGovernor, which steps the drawing down while frames take clearly too
// long and back up once the work leaves room for it. A new launch starts at High.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"
#include "presentation/QualityGovernor.h"

namespace game {

class AutoQuality : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<AutoQuality>& f);

  void EveryFrame() override;

 private:
  void ResetWindow();

  float _windowSeconds = 2;   // real time averaged before each decision
  float _settleSeconds = 1;   // real time ignored after the scene starts (loading hitches)
  float _elapsed = 0;
  float _windowTime = 0;
  float _windowWork = 0;
  int _windowFrames = 0;
  int _measuredFrames = 0;
  QualityGovernor _governor;
};

}  // namespace game
