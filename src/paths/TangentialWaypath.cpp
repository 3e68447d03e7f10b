/*
 * Markers found under the object become legs; each leg works out its corner, the corner is sampled
 * as an arc, and every point goes through AddWayPoint, which keeps the segment lengths and their
 * sum. Queries build the polyline on first use and then reuse it, so a marker moved later has no
 * effect until the path is enabled again or Initialize is called.
 */
#include "paths/TangentialWaypath.h"

#include <cmath>
#include <limits>

#include "game/ActiveSubtree.h"
#include "game/Closer.h"
#include "paths/Waypoint.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"

namespace game {
namespace {

// Closer than this (squared) to the last point, a point adds no zero-length segment.
constexpr float kCoincident = 9.9999994e-11f;

tl::Vec3 TurnAboutUp(tl::Vec3 v, float degrees) {
  return tl::Quat::AngleAxis(degrees, tl::Vec3::Up()) * v;
}

}  // namespace

void TangentialWaypath::Describe(tl::Fields<TangentialWaypath>& f) {
  f.Field("_steeringRadius", &TangentialWaypath::_steeringRadius)
      .Field("_steeringSectorsMaxLenght", &TangentialWaypath::_steeringSectorsMaxLenght)
      .Field("_inverseForward", &TangentialWaypath::_inverseForward);
}

// The markers below are enabled after the path itself, so the build waits for the first query.
void TangentialWaypath::WhenEnabled() { _initialized = false; }

void TangentialWaypath::Initialize() {
  _points.clear();
  for (Waypoint* point : InActiveSubtree<Waypoint>(GetObject())) _points.emplace_back(point);
  _wayPoints.clear();
  _wayDistances.clear();
  _totalDistance = 0;
  float carried = 0;
  // Written as i + 1 because the size is unsigned and size - 1 would wrap with no markers. Fewer
  // than two markers leave the polyline empty.
  for (size_t i = 0; i + 1 < _points.size(); ++i) AddLeg(i, carried);
  _initialized = true;
}

// One leg from marker i to i + 1, ending in the arc of the corner at i + 1. `carried` is how far
// the previous corner's arc reaches into this leg; it becomes this corner's tangent length.
void TangentialWaypath::AddLeg(size_t i, float& carried) {
  tl::Vec3 from = _points[i]->Position();
  tl::Vec3 to = _points[i + 1]->Position();
  tl::Vec3 along = (to - from).Normalized();
  // After a rounded corner this point closes the previous arc. After a sharp one, carried is 0 and
  // the marker itself was already added.
  if (i == 0 || carried != 0) AddWayPoint(from + along * carried);
  float leg = (to - from).Length();
  float nextLeg = std::numeric_limits<float>::max();
  float theta = 0;
  // The last leg has no corner ahead, so theta and the tangent stay 0 and the leg ends on its
  // marker.
  if (i + 2 < _points.size()) {
    tl::Vec3 after = _points[i + 2]->Position();
    nextLeg = (after - to).Length();
    theta = tl::Vec3::SignedAngle(to - from, after - to, tl::Vec3::Up());
  }
  // The arc starts this far before the corner and ends as far after it: radius 2 at a 90 degree
  // turn gives 2.
  float tangent = std::fabs(_steeringRadius * std::tan(theta / 2 * tl::kDeg2Rad));
  if (tangent > nextLeg || tangent > leg) tangent = std::min(leg, nextLeg);
  // The previous arc has already used part of this leg: with a leg of 5 and 2 carried, at most 3
  // is left.
  if (tangent > leg - carried) tangent = leg - carried;
  if (tangent == 0) {
    AddWayPoint(to);
  } else {
    AddArc(from, along, leg, tangent, theta);
  }
  carried = tangent;
}

// The arc's own end point is left to the next leg, which starts there.
void TangentialWaypath::AddArc(tl::Vec3 from, tl::Vec3 along, float leg, float tangent,
                               float theta) {
  // Worked back from the tangent, which may have been shortened, so that the arc still touches
  // both legs: a tangent of 1 at 90 degrees gives radius 1.
  float radius = std::fabs(tangent / std::tan(theta / 2 * tl::kDeg2Rad));
  tl::Vec3 leave = from + along * (leg - tangent);
  tl::Vec3 centre = leave + TurnAboutUp(along, theta >= 0 ? 90.0f : -90.0f) * radius;
  float length = radius * std::fabs(theta) * tl::kPi / 180;
  // Rounding up keeps each piece within the sector length: radius 2 over 90 degrees is 3.14 long,
  // which at 0.25 makes 13 pieces.
  float pieces = std::ceil(length / _steeringSectorsMaxLenght);
  // A sector length of 0 gives infinity, which cannot be cast to int; the corner then gets no arc
  // points.
  if (std::isinf(pieces)) return;
  auto k = static_cast<int>(pieces);
  for (int j = 0; j < k; ++j) AddWayPoint(centre + TurnAboutUp(leave - centre, theta * j / k));
}

void TangentialWaypath::AddWayPoint(tl::Vec3 point) {
  if (!_wayPoints.empty()) {
    tl::Vec3 last = _wayPoints.back();
    if ((point - last).LengthSquared() < kCoincident) return;
    float d = (point - last).Length();
    // Entry k is the length from point k to point k + 1, so there is always one distance fewer
    // than points.
    _wayDistances.push_back(d);
    _totalDistance += d;
  }
  _wayPoints.push_back(point);
}

tl::Vec3 TangentialWaypath::GetPosition(float distance) { return Walk(distance).position; }

tl::Vec3 TangentialWaypath::GetDirection(float distance) {
  tl::Vec3 forward = Walk(distance).forward;
  // Only the facing is reversed; positions and distances still run from the first marker.
  return _inverseForward ? forward * -1.0f : forward;
}

TangentialWaypath::Place TangentialWaypath::Walk(float distance) {
  EnsureBuilt();
  size_t m = _wayPoints.size();
  if (m < 2) return {tl::Vec3::Zero(), tl::Vec3::Forward()};
  if (distance < _totalDistance) {
    float remaining = distance;
    for (size_t k = 0; k + 1 < m; ++k) {
      // With segments of 3 and 4, distance 5 lies 2 into the second. A negative distance extends
      // the first segment backwards.
      if (remaining < _wayDistances[k]) {
        tl::Vec3 forward = (_wayPoints[k + 1] - _wayPoints[k]).Normalized();
        return {_wayPoints[k] + forward * remaining, forward};
      }
      remaining -= _wayDistances[k];
    }
  }
  // Reached at or past the end, and also when rounding in the subtractions carries the loop past
  // its last segment.
  return {_wayPoints[m - 1], (_wayPoints[m - 1] - _wayPoints[m - 2]).Normalized()};
}

float TangentialWaypath::GetDistanceCloserPoint(tl::Vec3 point) {
  EnsureBuilt();
  size_t m = _wayPoints.size();
  if (m < 2) return 0;
  int nearest = 0;
  Closer::GetClosest(_wayPoints, point, nearest);
  auto k = static_cast<size_t>(nearest);
  size_t q;
  if (k == 0) {
    q = 1;
  } else if (k == m - 1) {
    q = k - 1;
  } else {
    tl::Vec3 o = point - _wayPoints[k];
    // Picks whichever neighbouring segment the point leans towards more.
    bool ahead = tl::Vec3::Dot(o, _wayPoints[k + 1] - _wayPoints[k]) >
                 tl::Vec3::Dot(o, _wayPoints[k - 1] - _wayPoints[k]);
    q = ahead ? k + 1 : k - 1;
  }
  tl::Vec3 offset = point - _wayPoints[k];
  tl::Vec3 segment = _wayPoints[q] - _wayPoints[k];
  // The projection onto the segment as a fraction of its length, measured from k. It is not
  // clamped, so a point beyond either end of the path can give a distance below 0 or above the
  // total.
  float f = offset.Length() * tl::Vec3::Dot(offset.Normalized(), segment.Normalized()) /
            segment.Length();
  // Measured from the earlier point instead: 0.25 back from k is 0.75 along from q.
  if (q < k) f = 1 - f;
  size_t c = std::max(k, q);
  float sum = 0;
  for (size_t s = 0; s + 1 < c; ++s) sum += _wayDistances[s];
  return sum + f * _wayDistances[c - 1];
}

}  // namespace game
