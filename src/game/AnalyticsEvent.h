#pragma once
// One analytics event as the game reports it: its name, the level it belongs to and when.
#include <string>

#include "platform/data/Types.h"

namespace game {

struct AnalyticsEvent {
  static void Describe(tl::Fields<AnalyticsEvent>& f);

  std::string event;
  int level_number = 0;
  double time = 0;  // real seconds since the run started

  bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace game
