#include "tutorials/Tutorial.h"

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "paths/PathMover.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "train/Train.h"
#include "tutorials/TutorialSnapshot.h"
#include "ui/TutorialPopup.h"

namespace game {
namespace {

constexpr float kFirstPopupDelay = 1;

}  // namespace

void Tutorial::Describe(tl::Fields<Tutorial>& f) {
  f.Field("_enemy", &Tutorial::_enemy);
}

const char* Tutorial::StepName(Step step) {
  switch (step) {
    case Step::KillEnemy:
      return "kill_enemy";
    case Step::TrainMoving:
      return "train_moving";
    case Step::RailsPopup:
      return "rails_popup";
    case Step::RailsActive:
      break;
  }
  return "rails_active";
}

void Tutorial::OnCreate() {
  RailwayHold::Hold();
  _snapshot = TutorialSnapshot::Add(*this);
}

void Tutorial::WhenDestroyed() {
  RailwayHold::Release();
}

void Tutorial::OnStart() {
  if (Enemy* enemy = _enemy.Get()) {
    enemy->SetTarget(Hero::Instance.Get());
    _enemyDie = enemy->OnDie.Subscribe(this, [this] { Enemy_OnDie(); });
  } else if (Game* game = Game::Instance.Get()) {
    // Without its enemy the script could never release the train: it goes on with the level.
    tl::Log::Error("Tutorial of '{}': field _enemy names no enemy; the train is released when "
                   "the level begins",
                   GetObject().Name());
    _enemyDie = game->OnLevelBegin.Subscribe(this, [this] { Enemy_OnDie(); });
  }
  if (TutorialPopup* popup = TutorialPopup::Instance.Get())
    popup->Show(kKillEnemyText, nullptr, kFirstPopupDelay, this);
}

void Tutorial::Enemy_OnDie() {
  _enemyDie.Disconnect();
  _step = Step::TrainMoving;
  RailwayHold::OnTrainActivated.Invoke();
  Train* train = Train::Instance.Get();
  PathMover* mover = train ? train->GetPathMover() : nullptr;
  // A train that did not set off (no train, or one already at its gap, as after a continued
  // save) never stops: the script goes on as if it had.
  if (!mover || !mover->IsMoving()) {
    Train_OnMoveStop();
    return;
  }
  _trainStop = mover->OnMoveStop.Subscribe(this, [this] { Train_OnMoveStop(); });
}

void Tutorial::Train_OnMoveStop() {
  _trainStop.Disconnect();
  _step = Step::RailsPopup;
  if (TutorialPopup* popup = TutorialPopup::Instance.Get())
    popup->Show(kRailsText, [this] { ActivateRails(); }, 0, this);
  else
    ActivateRails();
}

void Tutorial::ActivateRails() {
  if (_step == Step::RailsActive) return;
  _step = Step::RailsActive;
  RailwayHold::OnRailsActivated.Invoke();
}

}  // namespace game
