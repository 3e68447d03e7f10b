/*
 * Turns an item's index into a slot of the stack by plain arithmetic, with no record of what is
 * stacked. GetCell finds the cell, SlotPosition spaces and centres it, and the public getters
 * return that in the carrier's space or in the world.
 */
#include "hero/StackGrid.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/Types.h"

namespace game {
namespace {
// Rounds to the nearest whole number but never below 1, so 2.5 gives 3 and 0.2 gives 1; GetCell
// can then divide by it.
int Whole(float v) { return std::max(1, static_cast<int>(v + 0.5f)); }
}  // namespace

void StackGrid::Describe(tl::Fields<StackGrid>& f) {
  f.Field("_size", &StackGrid::_size)
      .Field("_space", &StackGrid::_space)
      .Field("_rotation", &StackGrid::_rotation);
}

// With 3 columns and 2 rows a layer holds 6, so id 10 leaves k = 4: column 2, layer 1, row 0. The
// id must not be negative, or the remainder would be too.
StackCell StackGrid::GetCell(int id) const {
  int columns = Whole(_size.x);
  int rows = Whole(_size.y);
  int perLayer = columns * rows;
  int k = id % perLayer;
  return {k / rows, id / perLayer, k % rows};
}

// Three columns spaced 0.5 apart give 0.5, which puts them at -0.5, 0 and 0.5.
tl::Vec3 StackGrid::Centering() const {
  return {_space.x * static_cast<float>(Whole(_size.x) - 1) / 2, 0,
          _space.z * static_cast<float>(Whole(_size.y) - 1) / 2};
}

tl::Vec3 StackGrid::SlotPosition(int itemId) const {
  StackCell cell = GetCell(itemId);
  tl::Vec3 centre = Centering();
  return {_space.x * static_cast<float>(cell.column) - centre.x,
          _space.y * static_cast<float>(cell.layer),
          _space.z * static_cast<float>(cell.row) - centre.z};
}

void StackGrid::GetLocalPosition(int itemId, tl::Vec3& position, tl::Vec3& rotation) const {
  position = SlotPosition(itemId);
  rotation = _rotation;
}

void StackGrid::GetLocalPosition(int itemId, tl::Vec3& position, tl::Quat& rotation) const {
  position = SlotPosition(itemId);
  rotation = tl::Quat::Euler(_rotation);
}

void StackGrid::GetGlobalPosition(int itemId, tl::Vec3& position, tl::Quat& rotation) const {
  const tl::Transform& carrier = GetTransform();
  // Only the carrier's position and rotation are applied, so its scale does not stretch the
  // spacing.
  position = carrier.Position() + carrier.Rotation() * SlotPosition(itemId);
  rotation = carrier.Rotation() * tl::Quat::Euler(_rotation);
}

void StackGrid::GetGlobalPosition(int itemId, tl::Vec3& position, tl::Vec3& direction) const {
  tl::Quat rotation;
  GetGlobalPosition(itemId, position, rotation);
  direction = rotation * tl::Vec3::Forward();
}

}  // namespace game
