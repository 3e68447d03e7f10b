#pragma once
// Fits its rect to the screen's safe area, so that the interface under it keeps clear of
// notches and rounded corners. Its parent is expected to cover the screen (a canvas); it
// refits whenever the screen or its safe area changes.
#include <cstdint>

#include "platform/core/Component.h"

namespace tl {

class SafeAreaFitter : public Component {
 public:
  void OnCreate() override { Fit(); }
  void Fit();

 private:
  uint32_t fittedVersion_ = 0;
  bool fitted_ = false;
};

}  // namespace tl
