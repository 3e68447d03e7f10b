/*
 * Turns a press and release on a cell into a board move. WhenPressed picks up the soldier, and
 * Drop asks the board which cell it is over, then sends it home, swaps or merges.
 */
#include "merge/Platform.h"

#include "merge/CarsMergeManager.h"
#include "merge/Item.h"
#include "merge/Tutorial.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace game::CarsMerge {

void Platform::Describe(tl::Fields<Platform>& f) {
  f.Field("_id", &Platform::_id)
      .Field("_spawnEffect", &Platform::_spawnEffect)
      .Field("_highlight", &Platform::_highlight);
}

void Platform::SetCar(Item* car) {
  _car = car;
  // The previous soldier's landing must no longer play the effect here.
  _dropDown.Disconnect();
  if (car)
    _dropDown = car->OnDropDown.Subscribe(this, [this] {
      // One landing, one effect.
      _dropDown.Disconnect();
      PlayEffect();
    });
}

void Platform::PlayEffect() {
  if (_spawnEffect) _spawnEffect->Play();
}

void Platform::SetHighlight(bool on) {
  if (_highlight && _highlight->ActiveSelf() != on) _highlight->SetActive(on);
}

void Platform::WhenPressed() {
  CarsMergeManager* board = CarsMergeManager::Instance();
  if (!board || !board->CanDragCar || !_car) return;
  _car->Touch();
  _drag = true;
}

void Platform::WhenReleased() { Drop(); }

// A drag in progress ends cleanly when the board is hidden.
void Platform::WhenDisabled() {
  Drop();
  SetHighlight(false);
}

void Platform::Drop() {
  // Release and disabling both come here; the flag lets only the first one act.
  if (!_drag) return;
  _drag = false;
  CarsMergeManager* board = CarsMergeManager::Instance();
  Item* car = _car.Get();
  if (!board || !car) return;
  auto release = [] {
    // Runs when the flight home ends, so the board is looked up again in case it has gone.
    if (CarsMergeManager* b = CarsMergeManager::Instance()) b->CanDragCar = true;
  };
  int target = board->GetPlatformId(car->GetTransform().Position());
  if (target < 0 || target == _id) return car->Detouch(true, release);
  int targetLevel = board->FieldData()[static_cast<size_t>(target)];
  if (targetLevel != car->Id) {
    // Until the tutorial is done, a drop may only merge.
    if (!Tutorial::Completed()) return car->Detouch(true, release);
    // No flight home, as Swap takes over the soldier's place.
    car->Detouch(false);
    return board->Swap(_id, target);
  }
  board->Merge(_id, target);
  board->CanDragCar = true;
}

}  // namespace game::CarsMerge
