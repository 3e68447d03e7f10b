#pragma once
// The layout of a carried stack: the i-th item's slot in a grid of columns and rows, filled row
// by row, then column by column, then layer by layer upwards, each layer centred on the carrier.
#include "platform/core/Behaviour.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

struct StackCell {
  int column = 0;
  int layer = 0;
  int row = 0;
  bool operator==(const StackCell&) const = default;
};

class StackGrid : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<StackGrid>& f);

  // Slot relative to the carrier, with the slot rotation as Euler angles or as a quaternion.
  void GetLocalPosition(int itemId, tl::Vec3& position, tl::Vec3& rotation) const;
  void GetLocalPosition(int itemId, tl::Vec3& position, tl::Quat& rotation) const;
  // Slot in the world, with the world rotation, or with the carrier's forward turned by it.
  void GetGlobalPosition(int itemId, tl::Vec3& position, tl::Quat& rotation) const;
  void GetGlobalPosition(int itemId, tl::Vec3& position, tl::Vec3& direction) const;
  StackCell GetCell(int id) const;
  tl::Vec3 Centering() const;

 private:
  tl::Vec3 SlotPosition(int itemId) const;

  // x = columns, y = rows of one layer (a 2-vector of whole numbers; both at least 1).
  tl::Vec2 _size{1, 1};
  tl::Vec3 _space{0.5f, 0.3f, 0.5f};
  tl::Vec3 _rotation;
};

}  // namespace game
