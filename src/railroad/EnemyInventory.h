#pragma once
// Rail pieces stacked on an enemy's back. When the enemy dies they are thrown to the ground,
// where the hero can pick them up.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class EnemyBase;
class RailsItem;
class StackGrid;

class EnemyInventory : public tl::Behaviour {
 public:
  void AddRails(RailsItem& item);
  int Count() const { return static_cast<int>(_items.size()); }

 private:
  void Enemy_OnDie();

  bool _initialized = false;
  tl::Ref<StackGrid> _stackGrid;
  tl::Ref<EnemyBase> _enemy;
  std::vector<tl::Ref<RailsItem>> _items;
  tl::Connection _die;
};

}  // namespace game
