/*
 * A distance becomes an angle about the up axis, and the direction at that angle, scaled by the
 * radius, gives the position. GetPosition keeps that direction, so asking GetDirection for the
 * same distance next costs nothing more.
 */
#include "paths/RadialWaypath.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"

namespace game {

void RadialWaypath::Describe(tl::Fields<RadialWaypath>& f) {
  f.Field("_radius", &RadialWaypath::_radius).Field("_angle", &RadialWaypath::_angle);
}

void RadialWaypath::OnCreate() { _totalDistance = _radius * 6.2831855f * _angle / 360; }

// The distance ping-pongs over [0, T]: 0 is the arc's left end, T its right end.
tl::Vec3 RadialWaypath::DirectionAt(float distance) const {
  float total = _totalDistance;
  float t = 0;
  if (total > 0) {
    // The floor brings negative distances into range too. With a total of 3, distance 4 gives p =
    // 2 on the way back, and -1 wraps to 5 and gives p = 1. The clamp absorbs rounding at the
    // edges.
    float wrapped = tl::Clamp(distance - 2 * total * std::floor(distance / (2 * total)), 0.0f,
                              2 * total);
    float p = total - std::fabs(wrapped - total);
    t = tl::Clamp01(p / total);
  }
  // With an angle of 180, t runs the turn from -90 to +90 degrees, so t = 0.5 is straight ahead.
  tl::Quat turn = tl::Quat::AngleAxis(_angle * (t - 0.5f), tl::Vec3::Up());
  return turn * GetTransform().Forward();
}

tl::Vec3 RadialWaypath::GetPosition(float distance) {
  _casheDirection = DirectionAt(distance);
  _casheDistance = distance;
  _hasCashe = true;
  return GetTransform().Position() + _casheDirection * _radius;
}

tl::Vec3 RadialWaypath::GetDirection(float distance) {
  if (_hasCashe && distance == _casheDistance) return _casheDirection;
  return DirectionAt(distance);
}

float RadialWaypath::GetDistanceCloserPoint(tl::Vec3) {
  tl::Log::Error("RadialWaypath of '{}': a radial path has no nearest distance", GetObject().Name());
  return 0;
}

}  // namespace game
