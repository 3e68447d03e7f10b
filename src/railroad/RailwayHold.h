#pragma once
// A level script's hold on the railway (the first level's tutorial): while it holds, the
// railway, its drop point and the train wait for the script's two events instead of starting by
// themselves. The events outlive scene loads; the release drops every subscriber.
#include "platform/core/Event.h"

namespace game {

class RailwayHold {
 public:
  static bool Held() { return _held; }
  static void Hold() { _held = true; }
  static void Release() {
    _held = false;
    OnTrainActivated.Clear();
    OnRailsActivated.Clear();
  }

  static inline tl::Event<> OnTrainActivated;
  static inline tl::Event<> OnRailsActivated;

 private:
  static inline bool _held = false;
};

}  // namespace game
