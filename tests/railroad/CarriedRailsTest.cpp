/*
 * Checks how rail pieces move between stacks and the ground. The hero's stack is filled by pickup
 * or by direct spawning and emptied from the top, while an enemy's stack throws its pieces when
 * the enemy dies. Pieces change phase on the way, from in hand to thrown to free, and the tests
 * follow them by phase, by stack count and by the change events. Simulated time has to pass before
 * a thrown piece counts as dropped.
 */
#include <gtest/gtest.h>

#include "enemies/FakeEnemy.h"
#include "hero/StackGrid.h"
#include "railroad/EnemyInventory.h"
#include "railroad/HeroInventory.h"
#include "railroad/RailwayTestWorld.h"

namespace game::test {
namespace {

// A railway with no pieces scattered, a hero at the origin with his real stack, and pieces
// made from the real item template where a test puts them.
class CarriedRailsTest : public ::testing::Test {
 protected:
  // The hero is spawned and stepped before the inventory instance is fetched, and the level begins
  // only after that. He stands at x = -30, well away from where the tests put their pieces.
  void SetUp() override {
    hero = w.world.SpawnHero({-30, 0, 0});
    w.world.ctx.Step();
    inventory = HeroInventory::Instance.Get();
    ASSERT_NE(inventory, nullptr);
    w.world.BeginLevel();
    w.world.ctx.Step();
  }
  // The default place is 90 m from the hero, so his pickup sphere can't take a piece before the
  // test hands it over.
  RailsItem* Piece(tl::Vec3 at = {60, 1, 0}) {
    return tl::Instantiate(w.railroad->RailsItemPrefab(), at, {});
  }
  // An enemy with a stack like the enemy templates carry.
  EnemyInventory* Carrier(FakeEnemy*& enemy, tl::Vec3 at) {
    enemy = FakeEnemy::Spawn(at);
    tl::SceneObject* stack = tl::SceneObject::Create("Rails Stack", &enemy->GetObject());
    stack->GetTransform().SetLocalPosition({0, 1.6f, -0.5f});
    auto* grid = stack->AddComponent<StackGrid>();
    // Slots are 0.3 m apart in height, so three pieces sit at 0, 0.3 and 0.6.
    tl::test::SetDesignerField(*grid, "_space", tl::Vec3{0, 0.3f, 0});
    return stack->AddComponent<EnemyInventory>();
  }

  RailwayTestWorld w{{.segments = "GG", .groundPercent = 0}};
  Hero* hero = nullptr;
  HeroInventory* inventory = nullptr;
};

TEST_F(CarriedRailsTest, TheHerosStackHoldsFiveLastInFirstOut) {
  int changes = 0;
  tl::Connection c = inventory->OnInventoryChanged.Subscribe([&] { ++changes; });
  std::vector<RailsItem*> pieces;
  for (int i = 0; i < 6; ++i) pieces.push_back(Piece());
  std::vector<int> freeSpace;
  for (int i = 0; i < 5; ++i) {
    // Read before each pickup, which is why the list runs from 5 down to 1 and the zero is checked
    // after the loop.
    freeSpace.push_back(inventory->FreeSpace());
    EXPECT_TRUE(inventory->Pickup(*pieces[i])) << i;
  }
  EXPECT_EQ(freeSpace, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(inventory->FreeSpace(), 0);
  EXPECT_FALSE(inventory->Pickup(*pieces[5]));
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(inventory->GetRailsItem(), pieces[4]);
  EXPECT_EQ(changes, 6);
  // Takes the four pieces that are left, raising the count from 6 to 10. The call that ends the
  // loop and the one after it find the stack empty and add nothing.
  while (inventory->GetRailsItem()) {}
  EXPECT_EQ(inventory->GetRailsItem(), nullptr);
  EXPECT_EQ(changes, 10) << "an empty stack raises nothing";
}

TEST_F(CarriedRailsTest, APieceSpawnedIntoAFullStackGoesPastTheCapacityWithoutAnEvent) {
  for (int i = 0; i < 5; ++i) inventory->SpawnRailsItem();
  int changes = 0;
  tl::Connection c = inventory->OnInventoryChanged.Subscribe([&] { ++changes; });
  // Spawning skips the capacity check that makes Pickup refuse a sixth piece. The events are
  // checked before GetRailsItem, because taking a piece raises one.
  inventory->SpawnRailsItem();
  EXPECT_EQ(inventory->Count(), 6);
  EXPECT_EQ(changes, 0);
  RailsItem* top = inventory->GetRailsItem();
  ASSERT_NE(top, nullptr);
  tl::Vec3 slot, rotation;
  // Index 5 is the sixth slot, one past the capacity. Taking the piece out leaves its place and
  // phase as they were, so both can still be checked.
  inventory->GetObject().GetComponent<StackGrid>()->GetLocalPosition(5, slot, rotation);
  EXPECT_NEAR(top->GetTransform().LocalPosition().y, slot.y, 1e-4f);
  EXPECT_EQ(top->CurrentPhase(), RailsItem::Phase::InHand);
}

// Walking by a piece lying free puts it in the stack through the hero's pickup sphere.
TEST_F(CarriedRailsTest, EnemyPiecesAreThrownOnDeathAndPickedUpFromTheGround) {
  FakeEnemy* enemy = nullptr;
  EnemyInventory* carried = Carrier(enemy, {-20, 0, 10});
  for (int i = 0; i < 3; ++i) carried->AddRails(*Piece());
  EXPECT_EQ(carried->Count(), 3);
  std::vector<RailsItem*> inHand = RailwayTestWorld::Items(RailsItem::Phase::InHand);
  ASSERT_EQ(inHand.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(inHand[i]->GetTransform().LocalPosition().y, 0.3f * static_cast<float>(i), 1e-4f);
  int changes = 0;
  tl::Connection c = w.railroad->OnDroppedRailsChange.Subscribe([&] { ++changes; });

  enemy->Kill();
  // The pieces are in the air within the same call; they join the dropped list only on landing,
  // with one event each.
  EXPECT_EQ(RailwayTestWorld::Items(RailsItem::Phase::Thrown).size(), 3u);
  w.world.ctx.Simulate(0.6f);
  std::vector<RailsItem*> lying = w.railroad->DroppedRails();
  ASSERT_EQ(lying.size(), 3u);
  EXPECT_EQ(changes, 3);
  for (RailsItem* item : lying) {
    EXPECT_EQ(item->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(item->Position().y, 1, 1e-3f) << "lands on the ground beside the enemy";
    // Adding 20 and subtracting 10 measures from the enemy at (-20, 10): the pieces land within 2
    // m, with 0.01 of slack.
    EXPECT_LT(tl::Vec2(item->Position().x + 20, item->Position().z - 10).Length(), 2.01f);
  }
  hero->SetDataFromSaveData({-20, 0, 10}, hero->CurrentHP());
  w.world.ctx.Simulate(0.5f);
  EXPECT_EQ(inventory->Count(), 3);
  EXPECT_TRUE(w.railroad->DroppedRails().empty());
}

TEST_F(CarriedRailsTest, AnEnemyWithoutPiecesDropsNothingAndNeverListens) {
  FakeEnemy* enemy = nullptr;
  Carrier(enemy, {-20, 0, 10});
  // Counted before the kill, so it shows what an empty stack has subscribed to by itself.
  size_t listeners = enemy->OnDie.SubscriberCount();
  enemy->Kill();
  w.world.ctx.Simulate(0.6f);
  EXPECT_EQ(listeners, 0u);
  EXPECT_TRUE(RailwayTestWorld::Items(RailsItem::Phase::Free).empty());
}

// On a roof no hero can reach a landing piece: it goes straight into his stack while it has
// room, and otherwise stays where it landed.
TEST_F(CarriedRailsTest, APieceLandingOutOfReachAboveTheHeroGoesStraightIntoHisStack) {
  for (int room : {1, 0}) {
    SCOPED_TRACE(room);
    while (inventory->GetRailsItem()) {}
    // Leaves exactly the wanted room: with a capacity of 5, room 1 spawns 4 pieces and room 0
    // spawns 5. The drain above clears what the round before left behind.
    for (int fill = inventory->FreeSpace() - room; fill > 0; --fill) inventory->SpawnRailsItem();
    int before = inventory->Count();
    RailsItem* piece = Piece({40, 4, 0});
    piece->Drop({0, 1, 0});
    w.world.ctx.Simulate(0.6f);
    EXPECT_EQ(inventory->Count(), before + room);
    EXPECT_EQ(piece->CurrentPhase(), room ? RailsItem::Phase::InHand : RailsItem::Phase::Free);
  }
}

}  // namespace
}  // namespace game::test
