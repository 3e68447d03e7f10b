// Queries and contact reports of the collision world, without the scene model.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/CollisionWorld.h"

namespace tl {
namespace {

// Keeps every report in the order it arrives, so that tests can compare whole sequences and not
// just counts.
struct Recorder : ContactListener {
  struct Entry {
    bool entered;
    ContactKind kind;
    BodyId a, b;
    bool operator==(const Entry&) const = default;
  };
  void OnContact(const ContactEvent& e) override {
    log.push_back({e.entered, e.kind, e.a, e.b});
    // Called after the entry is stored: reports caused by the reaction itself, such as an exit
    // from Remove, then land behind the one that set them off.
    if (react) react(e);
  }
  std::vector<Entry> log;
  // Empty unless a test sets it. It may change the world while DetectContacts is still reporting.
  std::function<void(const ContactEvent&)> react;
};

class CollisionWorldTest : public ::testing::Test {
 protected:
  // `half` holds half extents: {1, 1, 1} is a box two units wide.
  BodyId Box(Vec3 at, Vec3 half, int layer = 0, bool trigger = false, bool moving = false) {
    // The 0 before the null pointer ties the body to no other: bodies that both have 0 still meet,
    // unlike the parts sharing 7 in PartsOfOneThingNeverMeet.
    return world.Add({Shape::Box(half), {at, {}}, layer, trigger, moving, 0, nullptr});
  }
  BodyId Ball(Vec3 at, float radius, bool trigger = false, bool moving = false) {
    return world.Add({Shape::Sphere(radius), {at, {}}, 0, trigger, moving, 0, nullptr});
  }
  // Reports name the lower id first, so the pair is sorted here and tests may pass the two bodies
  // in either order.
  Recorder::Entry Enter(BodyId x, BodyId y, ContactKind kind = ContactKind::Trigger) {
    return {true, kind, std::min(x, y), std::max(x, y)};
  }
  Recorder::Entry Exit(BodyId x, BodyId y, ContactKind kind = ContactKind::Trigger) {
    return {false, kind, std::min(x, y), std::max(x, y)};
  }

  CollisionWorld world;
  Recorder events;
};

TEST_F(CollisionWorldTest, RayHitsTheNearestBodyWithTriggersInOrOut) {
  BodyId trigger = Box({0, 0, 5}, {1, 1, 1}, 0, true);
  BodyId wall = Box({0, 0, 10}, {1, 1, 1});
  // The filter is a layer mask, here with all bits set, followed by whether triggers count.
  auto withTriggers = world.Raycast({}, {0, 0, 1}, 100, {~0u, true});
  auto solidsOnly = world.Raycast({}, {0, 0, 1}, 100, {~0u, false});
  ASSERT_TRUE(withTriggers && solidsOnly);
  EXPECT_EQ(withTriggers->body, trigger);
  // The trigger's near face is at 5 - 1 = 4, the wall's at 10 - 1 = 9.
  EXPECT_NEAR(withTriggers->distance, 4, 1e-4f);
  EXPECT_EQ(solidsOnly->body, wall);
  EXPECT_NEAR(solidsOnly->distance, 9, 1e-4f);
  EXPECT_NEAR(solidsOnly->point.z, 9, 1e-4f);
  EXPECT_NEAR(solidsOnly->normal.z, -1, 1e-4f);
  EXPECT_FALSE(world.Raycast({}, {0, 0, 1}, 8.5f, {~0u, false})) << "beyond the ray's length";
  EXPECT_FALSE(world.Raycast({}, {}, 100, {})) << "a ray needs a direction";
}

TEST_F(CollisionWorldTest, LayerMaskSelectsWhatARayCanHit) {
  BodyId near = Box({0, 0, 5}, {1, 1, 1}, 3);
  BodyId far = Box({0, 0, 10}, {1, 1, 1}, 4);
  // Bit n of the mask stands for layer n, so 1u << 3 lets through the near box alone.
  EXPECT_EQ(world.Raycast({}, {0, 0, 1}, 100, {1u << 3, true})->body, near);
  EXPECT_EQ(world.Raycast({}, {0, 0, 1}, 100, {1u << 4, true})->body, far);
  EXPECT_FALSE(world.Raycast({}, {0, 0, 1}, 100, {1u << 5, true}));
}

TEST_F(CollisionWorldTest, ARayFromInsideABodyPassesThroughIt) {
  BodyId shooter = world.Add({Shape::Capsule(0.5f, 2), {}, 0, false, true, 0, nullptr});
  BodyId target = Ball({0, 0, 6}, 1);
  // Starts at y = 0.5, inside the capsule, which reaches from -1 to 1. The ball of radius 1 is
  // still met at that height.
  auto hit = world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, {});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, target);
  EXPECT_NE(hit->body, shooter);
}

TEST_F(CollisionWorldTest, RaycastAllListsEveryHitNearestFirst) {
  // Added farthest first, so neither the order of adding nor the ids can pass for the order by
  // distance.
  BodyId c = Box({0, 0, 15}, {1, 1, 1});
  BodyId a = Box({0, 0, 5}, {1, 1, 1}, 0, true);
  BodyId b = Ball({0, 0, 10}, 1);
  std::vector<WorldHit> hits;
  // The direction has length 2, which must not upset the order or the reach.
  world.RaycastAll({}, {0, 0, 2}, 100, {}, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].body, a);
  EXPECT_EQ(hits[1].body, b);
  EXPECT_EQ(hits[2].body, c);
  // Passes the vector that still holds three hits: a size of 2 shows that the call replaces its
  // content instead of appending.
  world.RaycastAll({}, {0, 0, 1}, 100, {~0u, false}, hits);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(CollisionWorldTest, SphereOverlapFindsBodiesItReaches) {
  // Its near face is at x = 2, inside the reach of 2.2.
  BodyId touching = Box({3, 0, 0}, {1, 1, 1});
  BodyId inside = Ball({0, 0, 0}, 0.1f, true);
  Box({0, 3.5f, 0}, {1, 1, 1});                        // 0.5 out of reach
  BodyId corner = Box({2, 2, 0}, {0.5f, 0.5f, 0.5f});  // corner at distance ~2.12
  std::vector<BodyId> found;
  world.OverlapSphere({}, 2.2f, {}, found);
  std::vector<BodyId> expected{touching, inside, corner};
  // The bodies found come in ascending id order, so the expected list is sorted the same way.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  world.OverlapSphere({}, 2.2f, {~0u, false}, found);
  EXPECT_EQ(found.size(), 2u) << "triggers left out";
}

TEST_F(CollisionWorldTest, ARayRightAfterAMoveSeesTheNewPlace) {
  BodyId box = Box({0, 0, 5}, {1, 1, 1});
  world.SetPose(box, {{20, 0, 5}, {}});
  // No DetectContacts runs between the move and the ray: queries may not depend on a step to learn
  // of a new pose.
  EXPECT_FALSE(world.Raycast({}, {0, 0, 1}, 100, {}));
  EXPECT_EQ(world.Raycast({20, 0, 0}, {0, 0, 1}, 100, {})->body, box);
}

TEST_F(CollisionWorldTest, TriggerEntryAndExitAreReportedOncePerEntry) {
  BodyId zone = Box({}, {1, 1, 1}, 0, true);
  BodyId ball = Ball({5, 0, 0}, 0.5f);
  world.DetectContacts(events);
  EXPECT_TRUE(events.log.empty());
  // The ball now starts at 1.2 - 0.5 = 0.7, inside the zone's face at x = 1.
  world.SetPose(ball, {{1.2f, 0, 0}, {}});
  world.DetectContacts(events);
  // A second pass with nothing moved must add no report, here and after the exit below.
  world.DetectContacts(events);
  EXPECT_EQ(events.log, (std::vector{Enter(zone, ball)}));
  world.SetPose(ball, {{1.6f, 0, 0}, {}});  // just clear of the zone
  world.DetectContacts(events);
  world.DetectContacts(events);
  world.SetPose(ball, {{0, 0, 0}, {}});
  world.DetectContacts(events);
  EXPECT_EQ(events.log, (std::vector{Enter(zone, ball), Exit(zone, ball), Enter(zone, ball)}));
}

TEST_F(CollisionWorldTest, RemovingABodyEndsItsTouchesFirst) {
  BodyId zone = Box({}, {1, 1, 1}, 0, true);
  BodyId ball = Ball({0.5f, 0, 0}, 0.5f);
  world.DetectContacts(events);
  // The exit is sent to the listener within this call, not at the next detection.
  world.Remove(ball, &events);
  EXPECT_EQ(events.log, (std::vector{Enter(zone, ball), Exit(zone, ball)}));
  EXPECT_FALSE(world.Contains(ball));
  // The ended touch must not be reported a second time.
  world.DetectContacts(events);
  EXPECT_EQ(events.log.size(), 2u);
}

TEST_F(CollisionWorldTest, SolidTouchesNeedAMovingBody) {
  BodyId wall = Box({}, {1, 1, 1});
  BodyId rock = Box({1.5f, 0, 0}, {1, 1, 1});  // overlaps the wall, both still
  // Its left side is at 3 - 0.5 = 2.5, exactly where the rock ends, and that already counts as a
  // touch. The wall ends at x = 1, out of reach.
  BodyId mover = Ball({3, 0, 0}, 0.5f, false, true);
  world.DetectContacts(events);
  EXPECT_EQ(events.log, (std::vector{Enter(rock, mover, ContactKind::Collision)}));
  EXPECT_FALSE(world.Touching(wall, rock));
  // Leaves a gap of 0.6 to the rock.
  world.SetPose(mover, {{3.6f, 0, 0}, {}});
  world.DetectContacts(events);
  EXPECT_EQ(events.log.back(), Exit(rock, mover, ContactKind::Collision));
}

// One way for a still, solid body to become one that reports, the way back, and the kind of
// contact it then has.
struct ReportingCase {
  const char* name;
  std::function<void(CollisionWorld&, BodyId)> set;
  std::function<void(CollisionWorld&, BodyId)> unset;
  ContactKind kind;
};

class StartsReportingTest : public CollisionWorldTest,
                            public ::testing::WithParamInterface<ReportingCase> {};

// Pairs are only looked for around bodies that can report: one that turns into such a body
// meets what it already overlaps, and turning back ends the touch.
TEST_P(StartsReportingTest, ABodyThatStartsReportingMeetsWhatItOverlaps) {
  BodyId rock = Box({}, {1, 1, 1});
  // Spans x from 0.5 to 2.5 and so overlaps the rock, which ends at 1. Neither body moves in this
  // test; only the flags change.
  BodyId crate = Box({1.5f, 0, 0}, {1, 1, 1});
  world.DetectContacts(events);
  // Two still solids give no report, however deep they overlap.
  ASSERT_TRUE(events.log.empty());
  GetParam().set(world, crate);
  world.DetectContacts(events);
  world.DetectContacts(events);
  EXPECT_EQ(events.log, (std::vector{Enter(rock, crate, GetParam().kind)}));
  // The boxes still overlap, so the exit comes from the flag alone. It carries the kind the touch
  // began with, although the body has by then lost that property.
  GetParam().unset(world, crate);
  world.DetectContacts(events);
  EXPECT_EQ(events.log, (std::vector{Enter(rock, crate, GetParam().kind),
                                     Exit(rock, crate, GetParam().kind)}));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StartsReportingTest,
    ::testing::Values(
        ReportingCase{"Moving", [](CollisionWorld& w, BodyId b) { w.SetMoving(b, true); },
                      [](CollisionWorld& w, BodyId b) { w.SetMoving(b, false); },
                      ContactKind::Collision},
        ReportingCase{"Trigger", [](CollisionWorld& w, BodyId b) { w.SetTrigger(b, true); },
                      [](CollisionWorld& w, BodyId b) { w.SetTrigger(b, false); },
                      ContactKind::Trigger}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionWorldTest, AMoverWalkingThroughACrowdMeetsEachMemberInTurn) {
  // Still crowd members overlap their neighbours and never meet each other.
  std::vector<BodyId> crowd;
  // Neighbours in a row are 3 apart with radius 1 and stay clear. The two rows are 1.6 apart, less
  // than two radii, so each member overlaps the one across.
  for (int i = 0; i < 5; ++i) crowd.push_back(Ball({i * 3.0f, 0, 0.8f}, 1.0f));
  for (int i = 0; i < 5; ++i) crowd.push_back(Ball({i * 3.0f, 0, -0.8f}, 1.0f));
  BodyId mover = Ball({-5, 0, 3}, 0.5f, false, true);
  world.DetectContacts(events);
  ASSERT_TRUE(events.log.empty());
  for (int i = 0; i < 5; ++i) {
    // The radii add up to 1.5. The near member is 1.9 - 0.8 = 1.1 away and touches; the one across
    // is 2.7 away and does not.
    world.SetPose(mover, {{i * 3.0f, 0, 1.9f}, {}});
    world.DetectContacts(events);
    EXPECT_TRUE(world.Touching(mover, crowd[i])) << "member " << i;
    EXPECT_FALSE(world.Touching(mover, crowd[i + 5])) << "member " << i + 5;
    EXPECT_FALSE(world.Touching(crowd[i], crowd[i + 5]));
  }
  // A jump across the crowd meets the far member without passing the others.
  world.SetPose(mover, {{0, 0, -1.9f}, {}});
  // Back at x = 0, the mover is 1.1 from crowd[5] and far from crowd[4], which it touched until
  // now.
  world.DetectContacts(events);
  std::vector<Recorder::Entry> expected;
  for (int i = 0; i < 5; ++i) {
    // Within one detection the exits come before the entries, so leaving the last member stands
    // ahead of meeting the next.
    if (i > 0) expected.push_back(Exit(mover, crowd[i - 1], ContactKind::Collision));
    expected.push_back(Enter(mover, crowd[i], ContactKind::Collision));
  }
  expected.push_back(Exit(mover, crowd[4], ContactKind::Collision));
  expected.push_back(Enter(mover, crowd[5], ContactKind::Collision));
  EXPECT_EQ(events.log, expected);
}

TEST_F(CollisionWorldTest, LayersThatDoNotCollideNeverTouch) {
  std::array<uint32_t, 32> matrix;
  matrix.fill(~0u);
  // The pair is cleared in both rows, which keeps the matrix symmetric whichever layer is looked
  // up first.
  matrix[3] &= ~(1u << 0);
  matrix[0] &= ~(1u << 3);
  world.SetCollisionMatrix(matrix);
  Box({}, {1, 1, 1}, 3, true);
  BodyId ball = Ball({0.5f, 0, 0}, 0.5f);
  world.DetectContacts(events);
  EXPECT_TRUE(events.log.empty());
  // Queries go by their own mask, not by the matrix.
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, {1u << 3, true}));
  matrix.fill(~0u);
  world.SetCollisionMatrix(matrix);
  // Nothing has moved since the last detection: the changed matrix alone must bring out the
  // overlap that was held back.
  world.DetectContacts(events);
  EXPECT_EQ(events.log.size(), 1u);
  // The zone's id was not kept, so it is taken from the report as the side that is not the ball.
  EXPECT_TRUE(world.Touching(ball, events.log[0].a == ball ? events.log[0].b : events.log[0].a));
}

TEST_F(CollisionWorldTest, ABodyRemovedDuringReportsGetsNoEntryAfterItsExit) {
  BodyId zone = Box({}, {1, 1, 1}, 0, true);
  Ball({0.5f, 0, 0}, 0.5f);
  Ball({-0.5f, 0, 0}, 0.5f);
  // The first report removes the zone: the other pair's entry is dropped, not half-sent.
  events.react = [&](const ContactEvent& e) {
    // Removes the zone from inside its own report. The exit comes back through this same handler,
    // and the check on `entered` keeps it from removing the zone again.
    if (e.entered) world.Remove(zone, &events);
  };
  world.DetectContacts(events);
  // One entry and its exit. The second ball overlapped too, but never got an entry and so must get
  // no exit.
  ASSERT_EQ(events.log.size(), 2u);
  EXPECT_TRUE(events.log[0].entered);
  EXPECT_FALSE(events.log[1].entered);
  EXPECT_EQ(events.log[1].a, events.log[0].a);
  EXPECT_EQ(events.log[1].b, events.log[0].b);
  EXPECT_FALSE(world.Contains(zone));
}

TEST_F(CollisionWorldTest, ExitsPendingInABatchAreReportedWhenTheirBodyGoes) {
  BodyId zone = Box({}, {1, 1, 1}, 0, true);
  BodyId a = Ball({0.5f, 0, 0}, 0.4f);
  BodyId b = Ball({-0.5f, 0, 0}, 0.4f);
  world.DetectContacts(events);
  world.SetPose(a, {{9, 0, 0}, {}});
  world.SetPose(b, {{-9, 0, 0}, {}});
  // Both leave in one step; the first exit report removes the other ball.
  BodyId removed = kNoBody;
  events.react = [&](const ContactEvent& e) {
    // Acts on the first exit only; the exit sent by Remove re-enters this handler with `removed`
    // already set.
    if (!e.entered && removed == kNoBody) {
      // Picks the ball whose exit has not been reported yet.
      removed = e.a == a || e.b == a ? b : a;
      world.Remove(removed, &events);
    }
  };
  world.DetectContacts(events);
  // Two entries and two exits: the pending exit is sent by Remove and not again when the batch
  // goes on.
  ASSERT_EQ(events.log.size(), 4u);
  EXPECT_EQ(events.log[3], Exit(zone, removed));
}

TEST_F(CollisionWorldTest, PartsOfOneThingNeverMeet) {
  // Trigger and moving, with 7 as the value that marks the parts of one thing.
  BodyDesc part{Shape::Box({1, 1, 1}), {}, 0, true, true, 7, nullptr};
  BodyId zone = world.Add(part);
  part.trigger = false;
  BodyId hull = world.Add(part);
  BodyId other = Ball({0, 0, 0}, 0.5f);
  world.DetectContacts(events);
  // `other` stands still, yet both parts meet it: one as a trigger, the other as a moving solid.
  EXPECT_EQ(events.log,
            (std::vector{Enter(zone, other), Enter(hull, other, ContactKind::Collision)}));
  EXPECT_FALSE(world.Touching(zone, hull));
  // A probe standing for one part passes through the others.
  auto hit = world.Sweep(Shape::Sphere(0.1f), {{0, 0, -3}, {}}, {0, 0, 3}, 0, zone);
  // The hull's face at z = -1 comes before the ball's at -0.5, so hitting the ball shows that the
  // hull was passed as well as the zone named in the call.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, other);
}

TEST_F(CollisionWorldTest, ReusedSlotsDoNotAnswerForTheOldBody) {
  BodyId old = Ball({}, 1);
  // Without a listener the body goes with no reports.
  world.Remove(old, nullptr);
  BodyId fresh = Ball({}, 1);
  EXPECT_NE(old, fresh);
  // An id kept after Remove must not come to mean a body added later at the same place.
  EXPECT_FALSE(world.Contains(old));
  EXPECT_TRUE(world.Contains(fresh));
}

}  // namespace
}  // namespace tl
