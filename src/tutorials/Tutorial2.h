#pragma once
// The first rails-building level's script. It hands out rail pieces, gives the placed enemies a
// piece each to carry, and lays a trail of footsteps from the hero to the next thing to do:
// loose pieces to pick up, an enemy carrying one, or the drop point once his hands are full.
// During a train-attack wave the trail leads to the train instead.
#include <vector>

#include "game/ILevelTutorial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"

namespace tl {
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Enemy;
class Hero;
class StepsArrow;

class Tutorial2 : public tl::Behaviour, public ILevelTutorial {
 public:
  static constexpr const char* kBuildPartEvent = "tutorial_2_build_part_";
  static constexpr const char* kTrainWaveCompleteEvent = "tutorial_2_train_wave_complete";
  // Seconds between two periodic guidance updates.
  static constexpr float kGuidanceEvery = 1;

  static void Describe(tl::Fields<Tutorial2>& f);

  StepsArrow* Arrow() const { return _stepsArrow.Get(); }
  tl::SceneObject* ActiveArrowTarget() const { return _activeArrowTarget.Get(); }
  bool ActiveArrows() const { return _activeArrows; }
  bool HideAllArrows() const { return _hideAllArrows; }
  bool TrainAttack() const { return _trainAttack; }
  int TotalBuildParts() const { return _totalBuildParts; }

  void UpdateArrows();

  void OnCreate() override;
  void OnStart() override;
  void EveryFrame() override;

 private:
  void HandOutRails();
  void Subscribe();
  tl::SceneObject* NextTarget(Hero& hero) const;
  void Railroad_OnRailsBuild();
  void WaveManager_OnTrainsWaveStart();
  void WaveManager_OnTrainsWaveEnd();
  tl::Routine TrainAttackGuidance();

  tl::TemplateOf<StepsArrow> _stepsArrowPrefab;
  tl::Ref<StepsArrow> _stepsArrow;
  std::vector<tl::Ref<Enemy>> _enemies;
  bool _activeArrows = false;
  float _cooldown = 0;
  bool _hideAllArrows = false;
  bool _trainAttack = false;
  int _totalBuildParts = 0;
  tl::Ref<tl::SceneObject> _activeArrowTarget;
  tl::RoutineHandle _trainRoutine;
  tl::Connections _subscriptions;
  tl::Connection _snapshot;
};

}  // namespace game
