/*
 * Points a fixed set of arrows from the hero to the dropped rail pieces nearest to him. Events
 * keep the list of pieces and two hide flags up to date, one for the train-attack wave and one for
 * a full inventory. While neither flag is set, the targets are chosen again when the list changes
 * and at least about once a second, as the hero moves.
 */
#include "ui/arrows/RailsItemsArrows.h"

#include "game/Closer.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Types.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/RailsItem.h"
#include "ui/arrows/BorderArrow.h"
#include "waves/WaveManager.h"

namespace game {

void RailsItemsArrows::Describe(tl::Fields<RailsItemsArrows>& f) {
  f.Field("_arrows", &RailsItemsArrows::_arrows);
}

void RailsItemsArrows::WhenEnabled() {
  Railroad* railroad = Railroad::Instance.Get();
  if (!railroad) {
    GetObject().SetActive(false);
    return;
  }
  _subscriptions += railroad->OnDroppedRailsChange.Subscribe(this, [this] { DroppedRailsChanged(); });
  if (WaveManager* waves = WaveManager::Instance()) {
    _subscriptions += waves->OnTrainsWaveStart.Subscribe(this, [this] { WaveStart(); });
    _subscriptions += waves->OnTrainsWaveEnd.Subscribe(this, [this] { WaveEnd(); });
    if (waves->TrainAttackWave()) WaveStart();
  }
  if (HeroInventory* inventory = HeroInventory::Instance.Get()) {
    _subscriptions += inventory->OnInventoryChanged.Subscribe(this, [this] { InventoryChanged(); });
    InventoryChanged();
  }
  // Comes last, so the hide flags are already set when the first targets are chosen.
  DroppedRailsChanged();
}

void RailsItemsArrows::WhenDisabled() { _subscriptions.DisconnectAll(); }

void RailsItemsArrows::DroppedRailsChanged() {
  // The list is refreshed even while the arrows are hidden; only the choice of targets is put off.
  _rails.clear();
  if (Railroad* railroad = Railroad::Instance.Get())
    for (RailsItem* item : railroad->DroppedRails()) _rails.emplace_back(&item->GetObject());
  UpdateTargets();
}

void RailsItemsArrows::UpdateTargets() {
  if (Hidden()) return;
  // Restarts the wait whoever called, so a change of the list also delays the next timed update.
  _cooldown = kUpdateSeconds;
  Hero* hero = Hero::Instance.Get();
  std::vector<tl::SceneObject*> items;
  for (const tl::Ref<tl::SceneObject>& ref : _rails)
    if (tl::SceneObject* item = ref.Get()) items.push_back(item);
  // Stays empty without a hero, which hides all the arrows below and keeps the hero pointer from
  // being used when null.
  std::vector<tl::SceneObject*> nearest;
  if (hero)
    nearest = Closer::GetClosest(items, hero->Position(),
                                 Closer::Count(static_cast<int>(_arrows.size())));
  for (size_t i = 0; i < _arrows.size(); ++i) {
    BorderArrow* arrow = _arrows[i].Get();
    if (!arrow) continue;
    // With three arrows and two pieces, the first two arrows get a target and the third hides.
    if (i < nearest.size()) {
      arrow->SetTarget(&hero->GetObject(), nearest[i]);
      arrow->Show();
    } else {
      arrow->Hide();
    }
  }
}

void RailsItemsArrows::EveryFrame() {
  if (Hidden()) return;
  _cooldown -= tl::Time::DeltaTime();
  if (_cooldown <= 0) UpdateTargets();
}

void RailsItemsArrows::WaveStart() {
  _hideByTrainWave = true;
  HideAll();
}

void RailsItemsArrows::WaveEnd() {
  _hideByTrainWave = false;
  ShowAll();
}

void RailsItemsArrows::InventoryChanged() {
  HeroInventory* inventory = HeroInventory::Instance.Get();
  bool full = inventory && inventory->FreeSpace() <= 0;
  // Inventory changes that do not cross the full mark end here, so the arrows are switched only
  // when the state flips.
  if (full == _hideByFullInventory) return;
  _hideByFullInventory = full;
  // Space freed during a wave clears the flag but leaves the arrows hidden.
  if (full)
    HideAll();
  else if (!_hideByTrainWave)
    ShowAll();
}

// Targets are not chosen here: the arrows return with their last ones until the next update.
void RailsItemsArrows::ShowAll() {
  for (const tl::Ref<BorderArrow>& ref : _arrows)
    if (BorderArrow* arrow = ref.Get()) arrow->Show();
}

void RailsItemsArrows::HideAll() {
  for (const tl::Ref<BorderArrow>& ref : _arrows)
    if (BorderArrow* arrow = ref.Get()) arrow->Hide();
}

}  // namespace game
