#pragma once
// An unbuilt segment of the railway and the distance along the path where it begins.
#include "platform/core/Ref.h"
#include "railroad/Rails.h"

namespace game {

struct RailsInfo {
  RailsInfo() = default;
  RailsInfo(game::Rails* rails, float startDistance)
      : Rails(rails), StartDistance(startDistance) {}

  tl::Ref<game::Rails> Rails;
  float StartDistance = 0;
};

}  // namespace game
