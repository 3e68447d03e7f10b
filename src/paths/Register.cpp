/*
 * Makes the path enums and components known to the type system under text names, enums first.
 */
#include "paths/Register.h"

#include "paths/PathMover.h"
#include "paths/PathMoverToDistance.h"
#include "paths/RadialWaypath.h"
#include "paths/TangentialWaypath.h"
#include "paths/Waypoint.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPathTypes() {
  using tl::Types;
  // The text names stand apart from the C++ enumerators, so renaming an enumerator leaves its
  // registered name as it was.
  Types::Enum<PathMover::UpdateMode>("PathMoverUpdateMode",
                                     {{"EveryFrame", PathMover::UpdateMode::EveryFrame},
                                      {"EveryPhysicsStep", PathMover::UpdateMode::EveryPhysicsStep},
                                      {"Physic", PathMover::UpdateMode::Physic}});
  Types::Enum<PathMover::EndMoveType>("PathMoverEndMoveType",
                                      {{"Stop", PathMover::EndMoveType::Stop},
                                       {"Repeat", PathMover::EndMoveType::Repeat},
                                       {"PingPong", PathMover::EndMoveType::PingPong}});
  // Waypath is abstract and cannot be created, so only the concrete paths are listed.
  Types::Component<Waypoint>("Waypoint");
  Types::Component<TangentialWaypath>("TangentialWaypath");
  Types::Component<RadialWaypath>("RadialWaypath");
  Types::Component<PathMover>("PathMover");
  // Registered in its own right; its Describe adds the fields of PathMover to its own.
  Types::Component<PathMoverToDistance>("PathMoverToDistance");
}

}  // namespace game
