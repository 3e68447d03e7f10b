/*
 * Turns a list of points into child objects with a Waypoint, in list order, and lets the path
 * component build its polyline from them.
 */
#pragma once
// Paths laid out in code: corner markers under a TangentialWaypath, and a radial arc.
#include <initializer_list>
#include <string>

#include "paths/RadialWaypath.h"
#include "paths/TangentialWaypath.h"
#include "paths/Waypoint.h"
#include "platform/core/SceneObject.h"
#include "support/DesignerField.h"

namespace game::test {

inline TangentialWaypath* MakeTrack(std::initializer_list<tl::Vec3> markers, float radius = 2,
                                    bool reversed = false) {
  tl::SceneObject* path = tl::SceneObject::Create("Track");
  int i = 0;
  for (tl::Vec3 at : markers) {
    tl::SceneObject* marker = tl::SceneObject::Create("Marker " + std::to_string(i++), path);
    marker->GetTransform().SetPosition(at);
    marker->AddComponent<Waypoint>();
  }
  auto* track = path->AddComponent<TangentialWaypath>();
  tl::test::SetDesignerField(*track, "_steeringRadius", radius);
  tl::test::SetDesignerField(*track, "_inverseForward", reversed);
  // Initialize runs after the markers, radius and sense are in place, so the polyline is built
  // from these values and not from the component's defaults.
  track->Initialize();
  return track;
}

}  // namespace game::test
