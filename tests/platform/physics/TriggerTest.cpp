// Trigger entries and exits, and touches of moving solids, as behaviours receive them.
#include "PhysicsFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/Resources.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace tl {
namespace {

using Log = std::vector<std::string>;

// `zone` and `ball` point to objects owned by the scene and are no longer valid after ClearScene;
// EnterZone sets them anew.
class TriggerTest : public test::PhysicsFixture {
 protected:
  // A zone and a ball outside it; the ball walks in and stays for a few steps.
  void EnterZone() {
    // The zone reaches 1 from the origin and the ball starts at x = 5, so the first steps must log
    // nothing.
    zone = Zone("Zone", {}, {2, 2, 2});
    ball = Place<SphereCollider>("Ball", {5, 0, 0}, true);
    ctx.Step(3);
    ball->GetTransform().SetPosition({0.5f, 0, 0});
    // More steps than the entry needs, to show that staying inside is not reported again.
    ctx.Step(5);
  }
  BoxCollider* zone = nullptr;
  SphereCollider* ball = nullptr;
};

TEST_F(TriggerTest, EntryAndExitAreReportedOncePerEntryToBothSides) {
  EnterZone();
  // Both sides hear of the entry, the zone first.
  EXPECT_EQ(log, (Log{"Zone enter Ball", "Ball enter Zone"}));
  ball->GetTransform().SetPosition({5, 0, 0});
  ctx.Step(3);
  ball->GetTransform().SetPosition({0, 0, 0});
  ctx.Step();
  EXPECT_EQ(log, (Log{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone",
                      "Zone enter Ball", "Ball enter Zone"}));
}

struct LeaveCase {
  const char* name;
  // Takes one side out of the contact without moving it, so the exit can't come from the distance.
  std::function<void(BoxCollider& zone, SphereCollider& ball)> leave;
  const char* heard;  // by the side that stays
};

TEST_F(TriggerTest, ExitIsReportedWhenEitherSideIsDisabledDeactivatedOrDestroyed) {
  LeaveCase cases[] = {
      {"ball collider disabled", [](auto&, auto& b) { b.SetEnabled(false); }, "Zone exit Ball"},
      {"ball deactivated", [](auto&, auto& b) { b.GetObject().SetActive(false); },
       "Zone exit Ball"},
      {"ball destroyed", [](auto&, auto& b) { Destroy(&b.GetObject()); }, "Zone exit Ball"},
      {"zone collider disabled", [](auto& z, auto&) { z.SetEnabled(false); }, "Ball exit Zone"},
      {"zone deactivated", [](auto& z, auto&) { z.GetObject().SetActive(false); },
       "Ball exit Zone"},
      {"zone destroyed", [](auto& z, auto&) { Destroy(&z.GetObject()); }, "Ball exit Zone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnterZone();
    // Drops the entry lines, so that any "enter" found below would be a new and wrong one.
    log.clear();
    c.leave(*zone, *ball);
    ctx.Step(3);
    // Counts only the line of the side that stays. What the leaving side logs is left open.
    EXPECT_EQ(std::count(log.begin(), log.end(), c.heard), 1);
    for (const std::string& line : log) EXPECT_EQ(line.find("enter"), std::string::npos) << line;
    // The cases share one fixture: a zone left behind would meet the next case's ball. The log is
    // cleared afterwards because the teardown may report exits of its own.
    ClearScene();
    log.clear();
  }
}

TEST_F(TriggerTest, AHandlerThatSwitchesOffWhatEnteredGetsItsExitAtOnce) {
  zone = Zone("Zone", {}, {2, 2, 2});
  // Placed without a listener, so the log holds the zone's lines alone.
  ball = Place<SphereCollider>("Ball", {5, 0, 0});
  zone->GetObject().GetComponent<test::ContactLog>()->onEnter = [](Collider& other) {
    other.SetEnabled(false);  // picked up: stops being collectable
  };
  ball->GetTransform().SetPosition({0, 0, 0});
  ctx.Step(3);
  // The exit follows within the same contact, and the further steps bring no new entry, although
  // the ball still lies inside the zone.
  EXPECT_EQ(log, (Log{"Zone enter Ball", "Zone exit Ball"}));
}

TEST_F(TriggerTest, AnObjectsOwnCollidersNeverMeetEachOther) {
  zone = Zone("Pickup", {}, {2, 2, 2});
  // Lies inside the trigger box, and the Rigidbody makes the object a moving one: with two
  // separate objects this would be reported.
  zone->GetObject().AddComponent<SphereCollider>();
  zone->GetObject().AddComponent<Rigidbody>();
  ctx.Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, OnlyBodiesMovedOnPurposeReportTouchesWithSolids) {
  Place("Wall", {}, true);
  Place("Crate", {0.5f, 0, 0}, true);  // overlaps the wall; both still
  BoxCollider* mover = Place("Mover", {3, 0, 0}, true);
  // The Rigidbody is what makes the mover's touches count. It starts at x = 2.5, clear of the
  // crate's side at 1.
  mover->GetObject().AddComponent<Rigidbody>();
  ctx.Step(3);
  EXPECT_TRUE(log.empty());
  // The mover now begins at 1.45 - 0.5 = 0.95: it overlaps the crate by 0.05 and stays clear of
  // the wall, which ends at 0.5.
  mover->GetObject().GetComponent<Rigidbody>()->SetPosition({1.45f, 0, 0});
  ctx.Step(3);
  EXPECT_EQ(log, (Log{"Crate collide Mover", "Mover collide Crate"}));
  auto* moverLog = mover->GetObject().GetComponent<test::ContactLog>();
  EXPECT_NEAR(moverLog->lastNormal.x, 1, 1e-3f) << "points from the crate to the mover";
}

TEST_F(TriggerTest, LayersTheProjectMatrixKeepsApartNeverMeet) {
  zone = Zone("Zone", {}, {2, 2, 2});  // physics starts before the project is known
  zone->GetObject().SetLayer(Layers::NameToLayer("TransparentFX"));
  ball = Place<SphereCollider>("Ball", {5, 0, 0});
  ball->GetObject().SetLayer(8);  // model previews take part in nothing
  std::string previous = Resources::AssetsDir();
  // Changes the directory for the whole process, so it is put back below before the checks, and
  // later tests find it as it was.
  Resources::SetAssetsDir(TL_ASSETS_DIR);
  ball->GetTransform().SetPosition({});
  ctx.Step(3);
  Resources::SetAssetsDir(previous);
  EXPECT_TRUE(log.empty());
  ball->GetObject().SetLayer(0);
  // The ball has been inside the zone all along. Its change of layer alone has to bring the entry
  // at the next step.
  ctx.Step();
  EXPECT_EQ(log, (Log{"Zone enter Ball"}));
}

TEST_F(TriggerTest, ASensorMeetsOnlyTheLayersItLooksForAndQueriesStillFindIt) {
  zone = Zone("Magnet", {}, {2, 2, 2});
  // The field is a signed int used as a set of layer bits, hence the cast.
  zone->SetMeetsLayers(static_cast<int>(Layers::Bit(Layers::kIgnoreRaycast)));
  ball = Place<SphereCollider>("Enemy", {5, 0, 0});
  SphereCollider* crystal = Place<SphereCollider>("Crystal", {6, 0, 0});
  crystal->GetObject().SetLayer(Layers::kIgnoreRaycast);
  ctx.Step(2);
  ball->GetTransform().SetPosition({0.5f, 0, 0});
  crystal->GetTransform().SetPosition({-0.5f, 0, 0});
  ctx.Step(3);
  EXPECT_EQ(log, (Log{"Magnet enter Crystal"}));
  // Both spheres reach the origin, but the default query leaves out the crystal's layer. The
  // magnet is found although it does not look for the query's layers itself.
  EXPECT_EQ(Physics::OverlapSphere({}, 0.1f).size(), 2u) << "the magnet and the enemy";
  log.clear();
  // -1 has all bits set, so every layer is met again. The enemy, already inside, now enters; the
  // crystal's touch goes on and is not repeated.
  zone->SetMeetsLayers(-1);
  ctx.Step();
  EXPECT_EQ(log, (Log{"Magnet enter Enemy"}));
}

}  // namespace
}  // namespace tl
