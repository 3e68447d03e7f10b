/*
 * Checks how paths turn a distance into a position and a direction, mostly on tracks laid out by
 * MakeTrack. The marker positions are chosen so that lengths, arc centres and directions can be
 * worked out by hand. The first tests cover straight legs and boundaries, the next ones the arcs
 * that replace corners, and the later ones reversal, empty paths, rebuilding and the way back from
 * a point to a distance. The last test does the same for a radial path, which swings over a half
 * circle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "paths/PathTestWorld.h"
#include "platform/math/MathUtil.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

constexpr float kEps = 1e-4f;

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectPointNear(tl::Vec3 actual, tl::Vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class WaypathTest : public ::testing::Test {
 protected:
  tl::test::GameTestContext ctx;
};

TEST_F(WaypathTest, AStraightLegMapsDistancesOntoItselfAndClampsAtTheEnd) {
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 10}});
  EXPECT_FLOAT_EQ(track->TotalDistance(), 10);
  // The two ends differ: -3 runs on backwards along the first leg to z = -3, while 25 stays at z =
  // 10.
  struct Case {
    float distance;
    tl::Vec3 position;
  } cases[] = {{0, {0, 0, 0}}, {4, {0, 0, 4}}, {-3, {0, 0, -3}}, {10, {0, 0, 10}}, {25, {0, 0, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ExpectPointNear(track->GetPosition(c.distance), c.position);
    ExpectPointNear(track->GetDirection(c.distance), {0, 0, 1});
  }
}

TEST_F(WaypathTest, ASegmentBoundaryBelongsToTheNextSegment) {
  // Radius 0: sharp corners, so the polyline is the markers themselves.
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 4}, {3, 0, 8}}, 0);
  ASSERT_EQ(track->WayPoints().size(), 3u);
  ExpectPointNear(track->GetDirection(3.999f), {0, 0, 1});
  // The second leg goes 3 in x and 4 in z, so it is 5 long and its direction is (0.6, 0, 0.8). At
  // the total distance of 9 no next segment exists, and the last one answers.
  ExpectPointNear(track->GetDirection(4), {0.6f, 0, 0.8f});
  ExpectPointNear(track->GetPosition(4), {0, 0, 4});
  ExpectPointNear(track->GetPosition(track->TotalDistance()), {3, 0, 8});
  ExpectPointNear(track->GetDirection(track->TotalDistance()), {0.6f, 0, 0.8f});
}

TEST_F(WaypathTest, CollinearMarkersMakeNoArc) {
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 5}, {0, 0, 12}});
  ASSERT_EQ(track->WayPoints().size(), 3u);
  ExpectPointNear(track->WayPoints()[1], {0, 0, 5});
  EXPECT_FLOAT_EQ(track->TotalDistance(), 12);
}

// A right turn at (0,0,10) with radius 2: the arc leaves the first leg at z = 8 and joins the
// second at x = 2, round the centre (2, 0, 8), in chords no longer than 0.25.
TEST_F(WaypathTest, ACornerBecomesAnArcOfTheSteeringRadius) {
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  const auto& w = track->WayPoints();
  // The quarter arc is 2 * pi / 2 = 3.14 long, which at 0.25 a piece rounds up to 13 pieces. They
  // have 14 points, and the two outer markers make 16.
  int arcPieces = static_cast<int>(std::ceil(2 * tl::kPi / 2 / 0.25f));
  ASSERT_EQ(w.size(), static_cast<size_t>(1 + arcPieces + 2));
  ExpectPointNear(w[1], {0, 0, 8});
  ExpectPointNear(w[w.size() - 2], {2, 0, 10});
  // The bound stops the loop one short of the last arc point, so w[k + 1] stays on the arc and the
  // long final leg is not measured as a chord.
  for (size_t k = 1; k + 2 < w.size(); ++k) {
    EXPECT_NEAR(tl::Vec3::Distance(w[k], {2, 0, 8}), 2, kEps) << k;
    EXPECT_LE(tl::Vec3::Distance(w[k], w[k + 1]), 0.25f + kEps) << k;
  }
  ExpectPointNear(track->GetDirection(track->TotalDistance()), {1, 0, 0});
  // Each leg loses 2 to the corner, which leaves 8 + 8, and the arc adds about pi. The tolerance
  // is wide because chords are slightly shorter than the arc.
  EXPECT_NEAR(track->TotalDistance(), 16 + tl::kPi, 0.01f);
}

TEST_F(WaypathTest, ShortLegsShrinkTheArcAndItsRadius) {
  struct Case {
    const char* name;
    std::initializer_list<tl::Vec3> markers;
    tl::Vec3 centre;
    float radius;
  } cases[] = {
      // The second leg is 1 long: the tangent (2) must fit into it.
      {"short next leg", {{0, 0, 0}, {0, 0, 10}, {1, 0, 10}}, {1, 0, 9}, 1},
      // Two right turns 3 apart: the first arc takes 2 of the middle leg, the second gets 1.
      {"previous arc", {{0, 0, 0}, {0, 0, 10}, {3, 0, 10}, {3, 0, 0}}, {2, 0, 9}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TangentialWaypath* track = MakeTrack(c.markers);
    const auto& w = track->WayPoints();
    // The two points where the arc meets the legs would give a count of 2, so a third shows that
    // it was sampled in between.
    int onArc = 0;
    for (tl::Vec3 p : w)
      if (std::fabs(tl::Vec3::Distance(p, c.centre) - c.radius) < kEps) ++onArc;
    EXPECT_GE(onArc, 3) << "the shrunken arc is sampled round its own centre";
    // In the first case the arc ends exactly on the last marker, which must not be added a second
    // time as a segment of no length.
    for (size_t k = 0; k + 1 < w.size(); ++k) EXPECT_GT(tl::Vec3::Distance(w[k], w[k + 1]), 0);
    ExpectPointNear(track->GetPosition(track->TotalDistance()), *(c.markers.end() - 1));
  }
}

TEST_F(WaypathTest, CoincidentMarkersAddNoPointAndNoEmptySegment) {
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 0.000001f}, {0, 0, 10}});
  EXPECT_EQ(track->WayPoints().size(), 2u);
  EXPECT_FLOAT_EQ(track->TotalDistance(), 10);
  ExpectPointNear(track->GetDirection(0), {0, 0, 1});
}

TEST_F(WaypathTest, ReverseGearTurnsEveryDirectionButNoPosition) {
  TangentialWaypath* forward = MakeTrack({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  TangentialWaypath* reverse = MakeTrack({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 2, true);
  EXPECT_TRUE(reverse->ReverseGear());
  // The distances cover the stretch before the start, the start, the first leg, the arc (9.5 lies
  // between 8 and about 11.1), the end and beyond.
  for (float d : {-1.0f, 0.0f, 5.0f, 9.5f, forward->TotalDistance(), 100.0f}) {
    SCOPED_TRACE(d);
    ExpectPointNear(reverse->GetPosition(d), forward->GetPosition(d));
    ExpectPointNear(reverse->GetDirection(d), forward->GetDirection(d) * -1.0f);
  }
}

TEST_F(WaypathTest, APathWithoutSegmentsAnswersTheOrigin) {
  // One marker makes no segment, so the answer is the origin and not the marker's own place.
  TangentialWaypath* track = MakeTrack({{4, 0, 4}});
  ExpectPointNear(track->GetPosition(3), {0, 0, 0});
  ExpectPointNear(track->GetDirection(3), {0, 0, 1});
  TangentialWaypath* reverse = MakeTrack({}, 2, true);
  ExpectPointNear(reverse->GetDirection(0), {0, 0, -1});
}

TEST_F(WaypathTest, MarkersMovedAtRunTimeCountOnlyAfterTheNextEnable) {
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 10}});
  tl::SceneObject& path = track->GetObject();
  path.Children().back()->GetTransform().SetPosition({0, 0, 20});
  EXPECT_FLOAT_EQ(track->TotalDistance(), 10);
  path.SetActive(false);
  path.SetActive(true);
  EXPECT_FLOAT_EQ(track->TotalDistance(), 20);
}

TEST_F(WaypathTest, NearestDistanceProjectsOntoTheTrackAndGoesNegativeBeforeIt) {
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  EXPECT_NEAR(track->GetDistanceCloserPoint({3, 0, 4}), 4, kEps) << "beside the first leg";
  EXPECT_NEAR(track->GetDistanceCloserPoint({-1, 0, -2}), -2, kEps) << "before the first marker";
  // The arc makes this distance an awkward number, so it is turned back into a position and
  // compared there.
  float onSecondLeg = track->GetDistanceCloserPoint({6, 0, 12});
  ExpectPointNear(track->GetPosition(onSecondLeg), {6, 0, 10}, 1e-3f);
}

// T = 10: radius 10 / pi on a half circle. Forward is +Z, so -90 degrees is -X.
TEST_F(WaypathTest, ARadialPathSwingsBackAndForthPastItsEnds) {
  tl::SceneObject* o = tl::SceneObject::Create("Arc");
  o->GetTransform().SetPosition({1, 0, 1});
  auto* arc = o->AddComponent<RadialWaypath>();
  tl::test::SetDesignerField(*arc, "_radius", 10 / tl::kPi);
  // OnCreate is called by hand so that the radius set above is taken into account: half a circle
  // of radius 10 / pi is 10 long.
  arc->OnCreate();
  ASSERT_NEAR(arc->TotalDistance(), 10, kEps);
  EXPECT_TRUE(arc->GetDirection(0).x < -0.99f) << "the cache holds nothing before a position";
  struct Case {
    float distance;
    tl::Vec3 direction;
  } cases[] = {{0, {-1, 0, 0}}, {10, {1, 0, 0}}, {20, {-1, 0, 0}}, {30, {1, 0, 0}},
               {5, {0, 0, 1}},  {-5, {0, 0, 1}}};
  // The angle is -90 + 18 * distance up to 10, so 5 gives 0 degrees, or +Z. It then swings back,
  // reaching the start again at 20. Directions point outward from the centre, so the position is
  // the centre plus direction times radius.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ExpectPointNear(arc->GetPosition(c.distance), tl::Vec3{1, 0, 1} + c.direction * (10 / tl::kPi));
    ExpectPointNear(arc->GetDirection(c.distance), c.direction);
  }
}

}  // namespace
}  // namespace game::test
