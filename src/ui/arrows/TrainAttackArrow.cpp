/*
 * Guides the hero to the last enemies of a trains wave. While enabled it listens for the wave's
 * start and end, and between them for changes in the enemy count. EnemiesChanged compares the
 * enemies left with kMostLeft and sets _active, which lets EveryFrame pick a new target through
 * UpdateTarget once per cooldown.
 */
#include "ui/arrows/TrainAttackArrow.h"

#include <vector>

#include "enemies/EnemyManager.h"
#include "game/Closer.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "ui/arrows/BorderArrow.h"
#include "waves/WaveManager.h"

namespace game {

void TrainAttackArrow::Describe(tl::Fields<TrainAttackArrow>& f) {
  f.Field("_arrow", &TrainAttackArrow::_arrow);
}

void TrainAttackArrow::WhenEnabled() {
  WaveManager* waves = WaveManager::Instance();
  if (!waves) return;
  _waveEvents += waves->OnTrainsWaveStart.Subscribe(this, [this] { WaveStart(); });
  _waveEvents += waves->OnTrainsWaveEnd.Subscribe(this, [this] { WaveEnd(); });
  // A wave that began before this was enabled sends no further start event, so it is picked up
  // here.
  if (waves->TrainAttackWave()) WaveStart();
}

void TrainAttackArrow::WhenDisabled() {
  _waveEvents.DisconnectAll();
  _enemiesChange.Disconnect();
}

void TrainAttackArrow::WaveStart() {
  _enemiesChange = EnemyManager::OnEnemiesChange.Subscribe(this, [this](int) { EnemiesChanged(); });
  EnemiesChanged();
}

void TrainAttackArrow::WaveEnd() {
  _enemiesChange.Disconnect();
  _active = false;
  if (BorderArrow* arrow = _arrow.Get()) arrow->Hide();
}

void TrainAttackArrow::EnemiesChanged() {
  WaveManager* waves = WaveManager::Instance();
  BorderArrow* arrow = _arrow.Get();
  if (!waves || !arrow) return;
  // With 30 enemies in the wave, 20 dead leave 10 and the arrow stays hidden; the 21st death
  // leaves 9 and turns it on.
  if (waves->TotalEnemies() - waves->DeadEnemies() > kMostLeft) {
    _active = false;
    arrow->Hide();
    return;
  }
  _active = true;
  arrow->Show();
  UpdateTarget();
}

void TrainAttackArrow::UpdateTarget() {
  // Reset before the early return, so a missing hero or camera is also retried after a second and
  // not on each frame.
  _cooldown = kUpdateSeconds;
  BorderArrow* arrow = _arrow.Get();
  Hero* hero = Hero::Instance.Get();
  tl::Camera* camera = tl::Camera::Main();
  if (!arrow || !hero || !camera) return;
  tl::Vec2 screen = tl::Screen::Size();
  std::vector<EnemyBase*> offScreen;
  for (EnemyBase* enemy : EnemyManager::AliveEnemies()) {
    tl::Vec3 s = camera->WorldToScreenPoint(enemy->GetTransform().Position());
    if (s.x < 0 || s.y < 0 || s.x > screen.x || s.y > screen.y) offScreen.push_back(enemy);
  }
  EnemyBase* nearest = Closer::GetClosest(offScreen, hero->Position());
  if (!nearest) {
    // Only the arrow is hidden; _active stays true, so a later update can show it again when an
    // enemy leaves the screen.
    arrow->Hide();
    return;
  }
  arrow->SetTarget(&hero->GetObject(), &nearest->GetObject());
  arrow->Show();
}

void TrainAttackArrow::EveryFrame() {
  if (!_active) return;
  _cooldown -= tl::Time::DeltaTime();
  if (_cooldown <= 0) UpdateTarget();
}

}  // namespace game
