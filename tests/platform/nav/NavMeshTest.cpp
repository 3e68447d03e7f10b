/*
 * Checks baked navigation meshes through their queries: nearest point, path, raycast, and debug
 * triangles. One group of tests shares a fixture that bakes a 40 m field with a single crate; the
 * other bakes its own geometry for each question, such as slope, facing, tiles, transforms or
 * having no ground. Expected numbers come from the geometry by hand, with tolerances because the
 * mesh border sits back from real edges by roughly the agent radius and is not exact. Changing the
 * default bake settings or the crate therefore shifts many of these bounds together.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestField.h"

namespace tl::test {
namespace {

// Covers x and z from -2 to 2 and, with the default height, y from 0 to 2. The bounds near 2.5 in
// the tests below are this half size plus an agent radius of 0.5.
const NavBox kCrate{{0, 0, 0}, 2, 2};

// A fresh fixture is built for each test, so each one bakes again and no test can see another's
// mesh.
class NavMeshTest : public ::testing::Test {
 protected:
  std::shared_ptr<NavMesh> mesh_ = NavMesh::Bake(FieldGeometry(40, {kCrate}));
};

struct NearestCase {
  Vec3 query;
  float maxDistance;
  bool found;
};

// The search distance is kept short so that a hit can only come from the spot in question. From
// 2.3 a reach of 0.1 ends at 2.4, still short of the border near 2.5; from y = 2.1 a reach of 1
// cannot get down to the ground, so a hit there could only be the crate's top.
TEST_F(NavMeshTest, ObstaclesLeaveHolesAgentsKeepTheirRadiusFrom) {
  const NearestCase cases[] = {
      {{0, 0, 0}, 1, false},        // under the crate
      {{1.9f, 0, 0}, 0.5f, false},  // inside its footprint
      {{2.3f, 0, 0}, 0.1f, false},  // beside it, closer than an agent's radius
      {{3, 0, 0}, 0.1f, true},
      {{0, 2.1f, 0}, 1, false},  // on its top: obstacles are never walked on
      {{15, 0, -15}, 0.1f, true},
  };
  for (const NearestCase& c : cases) {
    auto p = mesh_->NearestPoint(c.query, c.maxDistance);
    EXPECT_EQ(p.has_value(), c.found) << c.query.x << ", " << c.query.y << ", " << c.query.z;
  }
}

TEST_F(NavMeshTest, NoTriangleOfTheMeshLiesOverAnObstacle) {
  std::vector<Vec3> triangles = mesh_->DebugTriangles();
  ASSERT_GT(triangles.size(), 0u);
  // Three consecutive points make one triangle; the loop reads i + 1 and i + 2 and relies on this.
  ASSERT_EQ(triangles.size() % 3, 0u);
  float area = 0;
  for (size_t i = 0; i < triangles.size(); i += 3) {
    Vec3 centroid = (triangles[i] + triangles[i + 1] + triangles[i + 2]) / 3;
    // The margin of 0.4 is a little less than the agent radius, which leaves room for an imprecise
    // border while still catching triangles that hug the crate.
    EXPECT_FALSE(kCrate.Covers(centroid, 0.4f));
    area +=
        Vec3::Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]).Length() / 2;
  }
  // The field less the crate, both shrunk and grown by the clearance of two 0.3 m cells, give
  // or take a cell along every border.
  EXPECT_NEAR(area, 38.8f * 38.8f - 5.2f * 5.2f, 60.0f);
}

TEST_F(NavMeshTest, NearestPointSnapsToTheSurface) {
  auto p = mesh_->NearestPoint({10, 1.5f, 5}, 2);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 10, 1e-3f);
  EXPECT_NEAR(p->y, 0, 0.05f);
  EXPECT_NEAR(p->z, 5, 1e-3f);
}

bool SegmentCrosses(const NavBox& box, Vec3 a, Vec3 b) {
  for (int i = 0; i <= 100; ++i) {
    if (box.Covers(Vec3::Lerp(a, b, i / 100.0f))) return true;
  }
  return false;
}

TEST_F(NavMeshTest, PathGoesAroundAnObstacle) {
  NavPath path = mesh_->FindPath({-10, 0, 0}, {10, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // A straight path has two corners, so a third proves that there is a bend.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), {-10, 0, 0}), 0.01f);
  EXPECT_LT(Flat(path.corners.back(), {10, 0, 0}), 0.01f);
  for (size_t i = 1; i < path.corners.size(); ++i) {
    EXPECT_FALSE(SegmentCrosses(kCrate, path.corners[i - 1], path.corners[i]));
  }
  // At least around the crate's corner grown by the agent radius: 2 * sqrt(10^2 + 2.5^2);
  // voxels and the simplified border add a little.
  EXPECT_GT(path.Length(), 20.6f);
  EXPECT_LT(path.Length(), 21.2f);
}

// The first ground ends at x = 20 and the island begins at 35. Both ends lie on the mesh, which
// makes the result Partial and not Invalid, and the path runs to the near border: 20 less the
// agent radius is 19.5.
TEST_F(NavMeshTest, PathToAnUnreachableIslandIsPartial) {
  NavGeometry geometry = FieldGeometry(40, {});
  geometry.AddGround({40, 0, 0}, 10, 10);  // 15 m of nothing between the two
  auto mesh = NavMesh::Bake(geometry);
  NavPath path = mesh->FindPath({0, 0, 0}, {40, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_NEAR(path.corners.back().x, 19.5f, 0.3f);
}

// The point at z = 100 is 80 m past the field's edge. It is tried as start and as end, since
// either one alone must spoil the path.
TEST_F(NavMeshTest, PathFromOffTheMeshIsInvalid) {
  EXPECT_EQ(mesh_->FindPath({0, 0, 100}, {10, 0, 0}).status, NavPathStatus::Invalid);
  EXPECT_EQ(mesh_->FindPath({10, 0, 0}, {0, 0, 100}).status, NavPathStatus::Invalid);
}

// The ray meets the border at 2 + 0.5 before the crate's centre, so it travels 10 - 2.5 = 7.5 m,
// and the normal points back towards the start. The second ray, at z = 5, passes well outside the
// border and runs its full 20 m.
TEST_F(NavMeshTest, RaycastStopsAtTheObstacleBorder) {
  NavRaycastHit blocked = mesh_->Raycast({-10, 0, 0}, {10, 0, 0});
  EXPECT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.position.x, -2.5f, 0.15f);
  EXPECT_NEAR(blocked.distance, 7.5f, 0.15f);
  EXPECT_NEAR(blocked.normal.x, -1, 0.01f);

  NavRaycastHit clear = mesh_->Raycast({-10, 0, 5}, {10, 0, 5});
  EXPECT_FALSE(clear.hit);
  EXPECT_NEAR(clear.position.x, 10, 1e-3f);
  EXPECT_NEAR(clear.distance, 20, 1e-2f);
}

TEST(NavMeshBakeTest, PathsCrossTileBorders) {
  NavMeshSettings settings;
  settings.tileSize = 32;  // 8 m tiles: 25 of them under the field
  auto mesh = NavMesh::Bake(FieldGeometry(40, {}), settings);
  EXPECT_EQ(mesh->TileCount(), 25);
  NavPath path = mesh->FindPath({-18, 0, -18}, {18, 0, 18});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // The straight diagonal is about 50.9 m. A path that bent at tile borders would come out longer
  // than the tolerance allows.
  EXPECT_NEAR(path.Length(), 36 * std::sqrt(2.0f), 0.05f);
}

TEST(NavMeshBakeTest, SlopesSteeperThanTheAgentClimbsAreLeftOut) {
  struct Case {
    float degrees;
    bool walkable;
  };
  for (Case c : {Case{30, true}, Case{60, false}}) {
    NavGeometry ramp;
    float rise = 10 * std::tan(c.degrees * kDeg2Rad);
    // Rising along +Z; Cross(b - a, c - a) points up.
    ramp.AddTriangle({-5, 0, 0}, {-5, rise, 10}, {5, rise, 10});
    ramp.AddTriangle({-5, 0, 0}, {5, rise, 10}, {5, 0, 0});
    auto mesh = NavMesh::Bake(ramp);
    EXPECT_EQ(!mesh->Empty(), c.walkable) << c.degrees;
  }
}

// Both triangles are wound so that Cross(b - a, c - a) points down, the opposite of the ramp
// above.
TEST(NavMeshBakeTest, DownwardFacingGroundIsNotWalkable) {
  NavGeometry ceiling;
  ceiling.AddTriangle({-5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
  ceiling.AddTriangle({-5, 0, -5}, {5, 0, -5}, {5, 0, 5});
  EXPECT_TRUE(NavMesh::Bake(ceiling)->Empty());
}

TEST(NavMeshBakeTest, NothingWalkableGivesAnEmptyMeshThatAnswersNothing) {
  LogCapture log;
  NavGeometry onlyObstacles;
  onlyObstacles.AddBox({0, 1, 0}, {5, 1, 5});
  for (const NavGeometry& geometry : {NavGeometry{}, onlyObstacles}) {
    auto mesh = NavMesh::Bake(geometry);
    EXPECT_TRUE(mesh->Empty());
    EXPECT_FALSE(mesh->NearestPoint({0, 0, 0}, 10));
    EXPECT_EQ(mesh->FindPath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(mesh->DebugTriangles().empty());
  }
  // One warning for each of the two bakes; the queries on the empty meshes add none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(NavMeshBakeTest, BakeReportsItsTime) {
  LogCapture log;
  auto mesh = NavMesh::Bake(FieldGeometry(40, {kCrate}));
  EXPECT_TRUE(log.Contains("Navmesh baked"));
  EXPECT_GT(mesh->BakeMilliseconds(), 0);
  EXPECT_GT(mesh->PolygonCount(), 0);
}

// A negative scale reverses the winding of the box's faces, and the mirrored box must block all
// the same.
TEST(NavMeshBakeTest, RotatedAndMirroredBoxesStillBlock) {
  NavGeometry geometry = FieldGeometry(40, {});
  Mat4 turned = Mat4::TRS({8, 1, 0}, Quat::Euler(0, 45, 0), {1, 1, 1});
  Mat4 mirrored = Mat4::TRS({-8, 1, 0}, Quat::Identity(), {-1, 1, 1});
  geometry.AddBox({0, 0, 0}, {2, 1, 2}, turned);
  geometry.AddBox({0, 0, 0}, {2, 1, 2}, mirrored);
  auto mesh = NavMesh::Bake(geometry);
  // The turned box's corner reaches 2.83 m along X; the mirrored one is a plain 4 m square.
  EXPECT_FALSE(mesh->NearestPoint({8 + 2.7f, 0, 0}, 0.1f));
  // Lies inside the turned box's axis-aligned bounds (2.5 < 2.83) but outside the box itself, so
  // blocking by bounds alone would fail here.
  EXPECT_TRUE(mesh->NearestPoint({8 + 2.5f, 0, 2.5f}, 0.1f));
  EXPECT_FALSE(mesh->NearestPoint({-8, 0, 0}, 1));
  EXPECT_TRUE(mesh->NearestPoint({-8, 0, 3}, 0.1f));
}

}  // namespace
}  // namespace tl::test
