#pragma once
// The automatic quality setting: it watches the real frame time and steps the drawing down
// (High, then Medium, then Low) while frames take clearly longer than the target frame rate
// allows. It never steps up by itself: with the frame limiter a fast frame and a frame that only
// just fits look the same, so going up would only start a see-saw. A new launch starts at High.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"
#include "platform/render/RenderQuality.h"

namespace game {

class AutoQuality : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<AutoQuality>& f);

  // The level after a window whose frames took `averageSeconds` each.
  static tl::QualityLevel Next(tl::QualityLevel current, float averageSeconds, int targetFps);

  void EveryFrame() override;

 private:
  float _windowSeconds = 2;   // real time averaged before each decision
  float _settleSeconds = 1;   // real time ignored after the scene starts (loading hitches)
  float _elapsed = 0;
  float _windowTime = 0;
  int _windowFrames = 0;
};

}  // namespace game
