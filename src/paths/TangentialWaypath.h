#pragma once
// A smooth track through corner markers: straight legs joined by circular arcs, sampled into a
// polyline whose chords are never longer than the sector length. Queries walk the polyline
// from its start, so they cost O(points).
#include <vector>

#include "paths/Waypath.h"
#include "platform/core/Ref.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Waypoint;

class TangentialWaypath : public Waypath {
 public:
  static void Describe(tl::Fields<TangentialWaypath>& f);

  tl::Vec3 GetPosition(float distance) override;
  tl::Vec3 GetDirection(float distance) override;
  float GetDistanceCloserPoint(tl::Vec3 point) override;
  float TotalDistance() override {
    EnsureBuilt();
    return _totalDistance;
  }

  bool ReverseGear() const { return _inverseForward; }
  // Rebuilds the polyline from the markers as they stand now.
  void Initialize();
  const std::vector<tl::Vec3>& WayPoints() const { return _wayPoints; }

  void WhenEnabled() override;

 private:
  struct Place {
    tl::Vec3 position;
    tl::Vec3 forward;
  };
  Place Walk(float distance);
  void AddLeg(size_t i, float& carried);
  void AddArc(tl::Vec3 from, tl::Vec3 along, float leg, float tangent, float theta);
  void AddWayPoint(tl::Vec3 point);
  void EnsureBuilt() {
    if (!_initialized) Initialize();
  }

  float _steeringRadius = 2;
  float _steeringSectorsMaxLenght = 0.25f;
  bool _inverseForward = false;
  std::vector<tl::Ref<Waypoint>> _points;
  bool _initialized = false;
  std::vector<tl::Vec3> _wayPoints;
  std::vector<float> _wayDistances;
};

}  // namespace game
