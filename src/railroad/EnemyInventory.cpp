#include "railroad/EnemyInventory.h"

#include "enemies/EnemyBase.h"
#include "hero/StackGrid.h"
#include "platform/core/SceneObject.h"
#include "railroad/RailsItem.h"

namespace game {
namespace {
// Thrown pieces land this high above the enemy's feet, where pieces lie on the ground.
const tl::Vec3 kDropOffset{0, 1, 0};
}  // namespace

void EnemyInventory::AddRails(RailsItem& item) {
  if (!_initialized) {
    _initialized = true;
    _stackGrid = GetObject().GetComponent<StackGrid>();
    _enemy = GetObject().GetComponentInParent<EnemyBase>();
    if (EnemyBase* enemy = _enemy.Get())
      _die = enemy->OnDie.Subscribe(this, [this] { Enemy_OnDie(); });
  }
  _items.emplace_back(&item);
  tl::Vec3 position;
  tl::Quat rotation;
  if (StackGrid* grid = _stackGrid.Get()) grid->GetLocalPosition(Count() - 1, position, rotation);
  tl::Transform& t = item.GetTransform();
  t.SetParent(&GetTransform());
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  item.PlaceInHand();
}

// The offset is taken from the enemy's feet, not from the piece's place on his back, so the
// pieces land on the ground around him instead of hanging in the air.
void EnemyInventory::Enemy_OnDie() {
  EnemyBase* enemy = _enemy.Get();
  for (const tl::Ref<RailsItem>& ref : _items) {
    RailsItem* item = ref.Get();
    if (!item) continue;
    tl::Transform& t = item->GetTransform();
    t.SetParent(nullptr);
    float feet = enemy ? enemy->GetTransform().Position().y : t.Position().y - kDropOffset.y;
    item->Drop(kDropOffset + tl::Vec3{0, feet - t.Position().y, 0});
  }
}

}  // namespace game
