#pragma once
// The first level's script: one placed enemy to kill, then the train is shown and rolls to the
// first gap, then a popup explains the rails and switches the rails building on. While it
// exists it holds the railway (`RailwayHold`): the railway, the drop point and the train wait
// for its two events.
#include "game/ILevelTutorial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "railroad/RailwayHold.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Enemy;

class Tutorial : public tl::Behaviour, public ILevelTutorial {
 public:
  enum class Step { KillEnemy = 0, TrainMoving = 1, RailsPopup = 2, RailsActive = 3 };

  static constexpr const char* kKillEnemyText = "Kill enemy and collect crystal for upgrade";
  static constexpr const char* kRailsText = "Kill enemies and collect rails to fix railway";

  static void Describe(tl::Fields<Tutorial>& f);

  // True while a Tutorial exists in the loaded level.
  static bool Active() { return RailwayHold::Held(); }

  Step CurrentStep() const { return _step; }
  Enemy* PlacedEnemy() const { return _enemy.Get(); }
  static const char* StepName(Step step);

  void ActivateRails();

  void OnCreate() override;
  void OnStart() override;
  void WhenDestroyed() override;

 private:
  void Enemy_OnDie();
  void Train_OnMoveStop();

  tl::Ref<Enemy> _enemy;
  Step _step = Step::KillEnemy;
  tl::Connection _enemyDie, _trainStop, _snapshot;
};

}  // namespace game
