#pragma once
// A path in the world that maps a distance along it to a position and a direction of travel.
// Everything that runs along the railway addresses the track by distance on one of these.
#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace game {

class Waypath : public tl::Behaviour {
 public:
  virtual tl::Vec3 GetPosition(float distance) = 0;
  virtual tl::Vec3 GetDirection(float distance) = 0;
  // The distance of the path point nearest to a world point.
  virtual float GetDistanceCloserPoint(tl::Vec3 point) = 0;

  // Length of the path in world units; a path built lazily builds itself first.
  virtual float TotalDistance() { return _totalDistance; }

 protected:
  float _totalDistance = 0;
};

}  // namespace game
