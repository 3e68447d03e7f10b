/*
 * Instantiates each arena prefab in turn and checks what play relies on: the hero stands on his
 * point, the navigation mesh covers the ground around him, and the field ends where outside ground
 * begins. The ground is probed by casting rays down and comparing the layer name of the first
 * collider met. A log capture runs from before the level is created, so problems during its setup
 * count too.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/Hero.h"
#include "platform/core/Layers.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

using tl::Vec3;

// What a ray straight down at (x, z) meets first, as the wave manager's spawn check casts it.
std::string GroundLayerAt(float x, float z, uint32_t mask = tl::Layers::kEverything) {
  // Starts at height 100 and reaches down to -100, so anything standing above the ground is met
  // before it.
  auto hit = tl::Physics::Raycast({x, 100, z}, Vec3::Down(), 200, mask);
  return hit ? tl::Layers::LayerToName(hit->collider->GetObject().Layer()) : "nothing";
}

class ArenaTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ArenaTest, PutsTheHeroOnItsHeroPointInAWalkableFieldRingedByOutsideGround) {
  tl::LogCapture log;
  tl::test::GameTestContext ctx;
  tl::SceneObject* level = tl::Instantiate(tl::TemplateRef(GetParam()));
  ASSERT_NE(level, nullptr);
  // Gives the level time to create the hero and lets him come to rest before his height is
  // measured.
  ctx.Simulate(0.5f);
  Hero* hero = Hero::Instance.Get();
  ASSERT_NE(hero, nullptr) << "the level's settings create the hero";
  Vec3 point = level->FindChild("Hero Point")->GetTransform().Position();
  Vec3 at = hero->GetTransform().Position();
  EXPECT_NEAR(at.x, point.x, 1e-3f);
  EXPECT_NEAR(at.z, point.z, 1e-3f);
  EXPECT_NEAR(at.y, 0, 0.05f) << "standing on the ground";

  const tl::NavMesh* mesh = tl::NavigationSystem::Of(ctx.engine()).Mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->PolygonCount(), 0);
  // Tries four points 15 m out along both axes from the hero point. Only an invalid path fails the
  // check.
  for (Vec3 corner : {Vec3{15, 0, 15}, Vec3{-15, 0, 15}, Vec3{15, 0, -15}, Vec3{-15, 0, -15}})
    EXPECT_NE(mesh->FindPath(point, point + corner).status, tl::NavPathStatus::Invalid);

  // The field is the level's ground box; just beyond each of its edges lies outside ground.
  tl::SceneObject* ground = level->FindChild("Ground");
  ASSERT_NE(ground, nullptr);
  Vec3 centre = ground->GetTransform().Position();
  // Half the box size measured from the ground's position gives the edges; a depth of 60, say,
  // puts them 30 from the centre, and the probes below land 10 further out.
  Vec3 half = ground->GetComponent<tl::BoxCollider>()->Size() * 0.5f;
  // Beside the hero: the field, past the station's trigger that may stand there.
  const uint32_t solid = tl::Layers::kEverything & ~tl::Layers::Bit(tl::Layers::kIgnoreRaycast);
  EXPECT_EQ(GroundLayerAt(point.x + 10, point.z, solid), "Default");
  EXPECT_EQ(GroundLayerAt(centre.x, centre.z + half.z + 10), "Outside Level");
  EXPECT_EQ(GroundLayerAt(centre.x, centre.z - half.z - 10), "Outside Level");
  EXPECT_EQ(GroundLayerAt(centre.x + half.x + 10, centre.z), "Outside Level");
  EXPECT_EQ(GroundLayerAt(centre.x - half.x - 10, centre.z), "Outside Level");
  // A ray at a prop's own position has to meet the outside layer first, whether it hits the prop
  // or the ground there.
  for (auto& prop : level->FindChild("Scenery")->Children()) {
    Vec3 p = prop->GetTransform().Position();
    EXPECT_EQ(GroundLayerAt(p.x, p.z), "Outside Level") << prop->Name() << " takes no spawn";
  }
  EXPECT_EQ(log.Count(tl::LogLevel::Error), 0);
  // Warnings that mention rcBuildContours are tolerated; any other is reported with its text, and
  // the loop goes on to show the rest.
  for (const auto& line : log.Lines())
    if (line.level == tl::LogLevel::Warning && line.text.find("rcBuildContours") == std::string::npos)
      ADD_FAILURE() << line.text;
}

// Adding an arena prefab to this list runs every check above on it.
INSTANTIATE_TEST_SUITE_P(Levels, ArenaTest,
                         ::testing::Values("Prefabs/Levels/Arena 1", "Prefabs/Levels/Arena 2",
                                           "Prefabs/Levels/Arena 3"));

}  // namespace
}  // namespace game::test
