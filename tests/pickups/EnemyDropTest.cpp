/*
 * Kills an enemy made from its template and follows the loot from the blow to the ground. The loot
 * is looked up right after the damage calls with no step between, so it must be created within
 * them and be popping already.
 */
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "pickups/PickupTestWorld.h"
#include "platform/physics/Collider.h"

namespace game::test {
namespace {

using tl::Vec3;

// The hero stands far away, so nothing is picked while the loot pops out and lands.
TEST(EnemyDropTest, ADeadGruntLeavesOneDollarOfOneAndItsCrystalsPoppingThenLying) {
  PickupTestWorld w;
  tl::SceneObject* o =
      tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), Vec3{20, 0, 20}, {});
  ASSERT_NE(o, nullptr);
  Enemy* enemy = o->GetComponent<Enemy>();
  w.world.ctx.Step();
  ASSERT_TRUE(PickupTestWorld::Living<Dollar>().empty());

  // Either blow alone is meant to kill. The second shows that hitting a dead enemy does not drop
  // the loot again, as the counts below must both be 1.
  enemy->ApplyHeroMaceDamage(1000);
  enemy->ApplyHeroMaceDamage(1000);

  auto dollars = PickupTestWorld::Living<Dollar>();
  auto crystals = PickupTestWorld::Living<XPCrystall>();
  ASSERT_EQ(dollars.size(), 1u);
  ASSERT_EQ(crystals.size(), 1u);
  EXPECT_EQ(dollars[0]->Money(), 1);
  EXPECT_EQ(crystals[0]->XP(), 10);
  for (DropItem* item : {static_cast<DropItem*>(dollars[0]), static_cast<DropItem*>(crystals[0])}) {
    EXPECT_EQ(item->CurrentPhase(), DropItem::Phase::Popping);
    EXPECT_FALSE(ColliderOn(*item));
  }

  w.world.ctx.Simulate(0.45f);
  EXPECT_FALSE(ColliderOn(*dollars[0])) << "still in the air";
  w.world.ctx.Simulate(0.2f);
  for (DropItem* item : {static_cast<DropItem*>(dollars[0]), static_cast<DropItem*>(crystals[0])}) {
    EXPECT_EQ(item->CurrentPhase(), DropItem::Phase::Lying);
    EXPECT_TRUE(ColliderOn(*item));
    Vec3 p = item->GetTransform().Position();
    EXPECT_NEAR(p.y, 0, 1e-3f);
    // Sideways distance from the grunt's spot: the 2 m scatter of a hop plus 0.6 m of leeway.
    EXPECT_LE(Vec3::Distance({p.x, 0, p.z}, {20, 0, 20}), 2.0f + 0.6f + 1e-3f);
  }
  EXPECT_EQ(w.Money(), 0);
}

}  // namespace
}  // namespace game::test
