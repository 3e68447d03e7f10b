/*
 * Checks which things the hero's magnet sets flying and how its reach grows. Each test places
 * objects around the hero, steps a few frames so that physics can report the overlaps, and then
 * reads the item's phase and the money.
 */
#include <gtest/gtest.h>

#include "pickups/HeroXPMagnet.h"
#include "pickups/PickupTestWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"

namespace game::test {
namespace {

using tl::Vec3;

HeroXPMagnet* MagnetOf(Hero& hero) {
  return hero.GetObject().GetComponentInChildren<HeroXPMagnet>();
}

// The sphere (radius 3) sits 1 m up on the hero; a dollar's collider is 0.5 m round its coin.
TEST(HeroXPMagnetTest, AddRadiusGrowsTheSphereSoThatFartherItemsAreCollected) {
  struct Case {
    float add, distance;
    bool collected;
  };
  // An item is reached at up to the radius plus its own 0.5 m. That is 3.5 m at first, 5.5 m with
  // +2 and 5 m with +1.5, so 4.5 m is missed at first but caught with +2, while 4.8 m is just
  // caught with +1.5.
  for (Case c : {Case{0, 3, true}, Case{0, 4.5f, false}, Case{2, 4.5f, true}, Case{2, 6.5f, false},
                 Case{1.5f, 4.8f, true}}) {
    PickupTestWorld w;
    HeroXPMagnet* magnet = MagnetOf(*w.hero);
    ASSERT_NE(magnet, nullptr);
    float before = magnet->Radius();
    Dollar* dollar = w.PlaceDollar({0, 0, c.distance});
    // Lets the item settle beside the old sphere first, so the growth has to catch something
    // already lying there.
    w.world.ctx.Step(3);
    magnet->AddRadius(c.add);
    EXPECT_FLOAT_EQ(magnet->Radius(), before + c.add);
    w.world.ctx.Step(3);
    EXPECT_EQ(dollar->CurrentPhase() == DropItem::Phase::Flying, c.collected)
        << "+" << c.add << " at " << c.distance;
    EXPECT_EQ(w.Money(), c.collected ? 1 : 0) << "+" << c.add << " at " << c.distance;
  }
}

TEST(HeroXPMagnetTest, OnlyMagnetPickableThingsReact) {
  PickupTestWorld w;
  tl::SceneObject* crate = tl::SceneObject::Create("Crate");
  crate->GetTransform().SetPosition({0, 0.5f, 1});
  crate->AddComponent<tl::SphereCollider>()->SetRadius(0.5f);
  // Lies in reach like the crate, and its flight proves that the magnet was working while the
  // crate was ignored.
  Dollar* dollar = w.PlaceDollar({1, 0, 0});
  w.world.ctx.Step(3);
  EXPECT_EQ(dollar->CurrentPhase(), DropItem::Phase::Flying);
  EXPECT_FALSE(crate->IsDestroyPending());
}

}  // namespace
}  // namespace game::test
