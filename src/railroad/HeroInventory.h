#pragma once
// The hero's stack of rail pieces on his back: a small capacity, last in first out.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class RailsItem;
class StackGrid;

class HeroInventory : public tl::Behaviour {
 public:
  static inline tl::Ref<HeroInventory> Instance;

  static void Describe(tl::Fields<HeroInventory>& f);

  // False when full; otherwise the piece hops into the next slot.
  bool Pickup(RailsItem& item);
  // The piece added last, taken off the stack; null when empty.
  RailsItem* GetRailsItem();
  // A new piece straight into the next slot, past the capacity if need be, without an event.
  void SpawnRailsItem();

  int FreeSpace() const { return _maxRailsInHands - Count(); }
  int Count() const { return static_cast<int>(_rails.size()); }

  void OnCreate() override;
  void WhenDestroyed() override;

  tl::Event<> OnInventoryChanged;

 private:
  int _maxRailsInHands = 5;
  tl::Ref<StackGrid> _stackGrid;
  std::vector<tl::Ref<RailsItem>> _rails;
};

}  // namespace game
