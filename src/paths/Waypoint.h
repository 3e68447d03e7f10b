#pragma once
// A corner marker of a TangentialWaypath, placed by designers under the path's object.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace game {

class Waypoint : public tl::Behaviour {
 public:
  tl::Vec3 Position() const { return GetTransform().Position(); }
};

}  // namespace game
