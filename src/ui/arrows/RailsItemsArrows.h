#pragma once
// A small pool of arrows to the dropped rail pieces nearest to the hero. They keep quiet while
// his stack is full or a train-attack wave runs.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class BorderArrow;

class RailsItemsArrows : public tl::Behaviour {
 public:
  static constexpr float kUpdateSeconds = 1;

  static void Describe(tl::Fields<RailsItemsArrows>& f);

  const std::vector<tl::Ref<BorderArrow>>& Arrows() const { return _arrows; }

  void WhenEnabled() override;
  void WhenDisabled() override;
  void EveryFrame() override;

 private:
  bool Hidden() const { return _hideByTrainWave || _hideByFullInventory; }
  void DroppedRailsChanged();
  void UpdateTargets();
  void WaveStart();
  void WaveEnd();
  void InventoryChanged();
  void ShowAll();
  void HideAll();

  std::vector<tl::Ref<BorderArrow>> _arrows;
  std::vector<tl::Ref<tl::SceneObject>> _rails;
  float _cooldown = 0;
  bool _hideByTrainWave = false;
  bool _hideByFullInventory = false;
  tl::Connections _subscriptions;
};

}  // namespace game
