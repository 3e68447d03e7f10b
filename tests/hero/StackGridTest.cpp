/*
 * Checks how a stack index becomes a cell, a position on the carrier and a place in the world.
 * Each test opens a GameTestContext, then builds a carrier with MakeGrid and compares slots within
 * a small tolerance.
 */
#include <gtest/gtest.h>

#include "hero/StackGrid.h"
#include "platform/core/SceneObject.h"
#include "support/DesignerField.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

// In size, x counts columns along x and y counts rows along z. In space, y is the height of a
// layer.
StackGrid* MakeGrid(tl::Vec2 size, tl::Vec3 space, tl::Vec3 rotation = {}) {
  auto* grid = tl::SceneObject::Create("Carrier")->AddComponent<StackGrid>();
  tl::test::SetDesignerField(*grid, "_size", size);
  tl::test::SetDesignerField(*grid, "_space", space);
  tl::test::SetDesignerField(*grid, "_rotation", rotation);
  return grid;
}

tl::Vec3 Slot(const StackGrid& grid, int i) {
  tl::Vec3 position, rotation;
  grid.GetLocalPosition(i, position, rotation);
  return position;
}

void ExpectSlotNear(tl::Vec3 a, tl::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Rows fill first, then columns, then the next layer up, each layer centred on the carrier.
TEST(StackGridTest, SlotsOfTwoColumnsOfThreeRows) {
  tl::test::GameTestContext ctx;
  // Index 3 is column 3 / 3 = 1, row 0: x = (1 - 0.5) * 0.5 = 0.25 and z = (0 - 1) * 0.4 = -0.4.
  // Index 6 = 2 * 3 opens the next layer at y = 0.2. A StackCell lists column, layer, row.
  StackGrid* grid = MakeGrid({2, 3}, {0.5f, 0.2f, 0.4f});
  struct Case {
    int index;
    tl::Vec3 position;
    StackCell cell;
  } cases[] = {{0, {-0.25f, 0, -0.4f}, {0, 0, 0}}, {1, {-0.25f, 0, 0}, {0, 0, 1}},
               {2, {-0.25f, 0, 0.4f}, {0, 0, 2}},  {3, {0.25f, 0, -0.4f}, {1, 0, 0}},
               {6, {-0.25f, 0.2f, -0.4f}, {0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ExpectSlotNear(Slot(*grid, c.index), c.position);
    EXPECT_EQ(grid->GetCell(c.index), c.cell);
  }
}

TEST(StackGridTest, ASingleCellPilesStraightUpAndTheCarrierPlacesTheWorldSlot) {
  tl::test::GameTestContext ctx;
  StackGrid* grid = MakeGrid({1, 1}, {0.5f, 0.3f, 0.4f}, {0, 90, 0});
  // With one cell per layer each index is a new layer, so only y grows.
  for (int i = 0; i < 4; ++i) ExpectSlotNear(Slot(*grid, i), {0, 0.3f * static_cast<float>(i), 0});
  tl::Transform& carrier = grid->GetTransform();
  carrier.SetPosition({1, 2, 3});
  carrier.SetRotation(tl::Quat::Euler(0, 90, 0));
  tl::Vec3 position, direction;
  // Index 2 lies 2 * 0.3 above the carrier's height of 2, hence 2.6.
  grid->GetGlobalPosition(2, position, direction);
  ExpectSlotNear(position, {1, 2.6f, 3});
  // Forward turned by the carrier and by the slot: 180 degrees in all.
  ExpectSlotNear(direction, {0, 0, -1});
}

}  // namespace
}  // namespace game::test
