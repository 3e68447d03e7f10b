/*
 * Turns the wave manager's events into what the HUD shows: the start and end of a train attack or
 * a boss attack switch their banners, and a change in the enemies rewrites the counter. The
 * subscriptions last only while the panel is enabled. The counter's text is built afresh from the
 * wave manager on each update, so the panel keeps no count of its own.
 */
#include "ui/WavePanel.h"

#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/ui/Text.h"
#include "train/TrainHPBar.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

// A reference that yields no object is skipped, so the handlers need no checks of their own.
void Show(const tl::Ref<tl::SceneObject>& object, bool shown) {
  if (tl::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void WavePanel::Describe(tl::Fields<WavePanel>& f) {
  f.Field("_trainAttackPanel", &WavePanel::_trainAttackPanel)
      .Field("_bossAttackPanel", &WavePanel::_bossAttackPanel)
      .Field("_trainAttackEnemiesCount", &WavePanel::_trainAttackEnemiesCount)
      .Field("_trainAttackEnemiesCountText", &WavePanel::_trainAttackEnemiesCountText);
}

// A panel enabled in the middle of an attack shows it at once.
void WavePanel::WhenEnabled() {
  WaveManager* waves = WaveManager::Instance();
  if (!waves) return;
  _subscriptions +=
      waves->OnTrainsWaveStart.Subscribe(this, [this] { WaveManager_OnTrainsWaveStart(); });
  _subscriptions +=
      waves->OnTrainsWaveEnd.Subscribe(this, [this] { WaveManager_OnTrainsWaveEnd(); });
  _subscriptions +=
      waves->OnBossAttackStart.Subscribe(this, [this] { WaveManager_OnBossAttackStart(); });
  _subscriptions +=
      waves->OnBossAttackEnd.Subscribe(this, [this] { WaveManager_OnBossAttackEnd(); });
  _subscriptions +=
      waves->OnEnemiesChange.Subscribe(this, [this] { WaveManager_OnEnemiesChange(); });
  // The start event of a running attack has already passed, so its handler is called by hand. The
  // two checks are independent: both banners can show together.
  if (waves->TrainAttackWave()) WaveManager_OnTrainsWaveStart();
  if (waves->BossAttack()) WaveManager_OnBossAttackStart();
}

// WhenEnabled subscribes anew each time; without this a second enabling would run each handler
// twice per event.
void WavePanel::WhenDisabled() { _subscriptions.DisconnectAll(); }

void WavePanel::WaveManager_OnTrainsWaveStart() {
  Show(_trainAttackPanel, true);
  if (TrainHPBar* bar = TrainHPBar::Instance.Get()) bar->Show(true);
  Show(_trainAttackEnemiesCount, true);
  WaveManager_OnEnemiesChange();
}

void WavePanel::WaveManager_OnTrainsWaveEnd() {
  Show(_trainAttackPanel, false);
  if (TrainHPBar* bar = TrainHPBar::Instance.Get()) bar->Hide(true);
  Show(_trainAttackEnemiesCount, false);
}

void WavePanel::WaveManager_OnBossAttackStart() { Show(_bossAttackPanel, true); }

void WavePanel::WaveManager_OnBossAttackEnd() { Show(_bossAttackPanel, false); }

// Updated while hidden too, so the counter is right the moment it shows.
void WavePanel::WaveManager_OnEnemiesChange() {
  if (tl::Text* text = _trainAttackEnemiesCountText.Get()) text->text = CounterText();
}

// The attack's own enemies: the whole wave's share is on the level progress bar already.
std::string WavePanel::CounterText() const {
  // With 3 of 12 killed this gives "3/12"; without a wave manager the text keeps the same form.
  WaveManager* waves = WaveManager::Instance();
  if (!waves) return "0/0";
  return std::to_string(waves->TrainAttackKilled()) + "/" +
         std::to_string(waves->TrainAttackTotal());
}

}  // namespace game
