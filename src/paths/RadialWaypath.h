#pragma once
// A circular arc about the object, opened around its forward direction and travelled back and
// forth: distances past the end swing back toward the start.
#include "paths/Waypath.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class RadialWaypath : public Waypath {
 public:
  static void Describe(tl::Fields<RadialWaypath>& f);

  tl::Vec3 GetPosition(float distance) override;
  tl::Vec3 GetDirection(float distance) override;
  // Not defined on an arc: logs an error and answers 0.
  float GetDistanceCloserPoint(tl::Vec3 point) override;

  void OnCreate() override;

 private:
  tl::Vec3 DirectionAt(float distance) const;

  float _radius = 1;
  float _angle = 180;
  float _casheDistance = 0;
  tl::Vec3 _casheDirection;
  // Until the first position query the cache holds nothing: a zero direction is no answer.
  bool _hasCashe = false;
};

}  // namespace game
