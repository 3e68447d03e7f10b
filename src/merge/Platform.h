#pragma once
// A cell of the merge board (or the main platform). A press on its collider picks up its
// soldier; the release drops it: onto another cell to move, swap or merge, or back home.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class ParticleSystem;
class SceneObject;
}  // namespace tl

namespace game::CarsMerge {

class Item;

class Platform : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<Platform>& f);

  void WhenPressed() override;
  void WhenReleased() override;
  void WhenDisabled() override;

  int Id() const { return _id; }
  Item* Car() const { return _car.Get(); }
  void SetCar(Item* car);
  bool Dragging() const { return _drag; }
  // Marks the cell where the dragged soldier would land.
  void SetHighlight(bool on);
  void PlayEffect();

 private:
  void Drop();

  int _id = 0;
  tl::Ref<tl::ParticleSystem> _spawnEffect;
  tl::Ref<tl::SceneObject> _highlight;
  tl::Ref<Item> _car;
  bool _drag = false;
  tl::Connection _dropDown;
};

}  // namespace game::CarsMerge
