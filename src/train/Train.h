#pragma once
// The objective of a level: the train waits on the built track, rolls on each time a segment is
// completed, sprints once the railway is complete and wins the level at its finish distance.
// Enemies attack it; it wears down while the hero strays far from it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "railroad/IRailroadTrain.h"
#include "waves/IAttackedTrain.h"

namespace tl {
class BoxCollider;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class PathMover;
class Wagon;
class Waypath;

class Train : public tl::Behaviour, public IAttackedTrain, public IRailroadTrain {
 public:
  // How far the hero is: near, far enough for the warning, too far (the train wears down).
  enum class HeroZone { Near = 0, Warning = 1, Wear = 2 };

  static inline tl::Ref<Train> Instance;

  static void Describe(tl::Fields<Train>& f);

  void SetMaxDistance(float distance) override;
  void SetDistanceToTeleport(float distance);
  // Restores the train of a saved level.
  void SetDataFromSaveData(float health, float maxDistance);

  // IEnemyTargetable.
  bool Alive() const override { return _alive; }
  tl::Vec3 ClosestAttackPoint(tl::Vec3 point) const override;
  void ApplyDamage(float damage) override;
  void ApplyVisualHit(tl::Vec3, HeroDamageType) override {}
  Type TargetableType() const override { return Type::Train; }
  tl::Vec3 Position() const override;

  float MaxSpeed() const { return _moveSpeed; }
  float MaxHealth() const { return _maxHp; }
  float CurHealth() const { return _curHp; }
  float MaxDistance() const { return _maxDistance; }
  float FinishDistance() const { return _finishDistance; }
  float PulsingHeroDistance() const { return _pulsingHeroDistance; }
  float DamagingHeroDistance() const { return _damagingHeroDistance; }
  bool Finished() const { return _finished; }
  bool Braking() const { return _braking; }
  HeroZone Zone() const { return _zone; }
  float Progress() const;
  PathMover* GetPathMover() const { return _pathMover.Get(); }
  const std::vector<tl::Ref<Wagon>>& Wagons() const { return _wagons; }
  // The hit boxes of the cars in the train, head first (a locked car has none).
  const std::vector<tl::Ref<tl::BoxCollider>>& AttackColliders() const { return _attackColliders; }

  void OnCreate() override;
  void OnStart() override;
  void WhenDestroyed() override;

  tl::Event<> OnHealthChange;
  tl::Event<> OnDestroy;
  tl::Event<>& DestroyEvent() override { return OnDestroy; }
  // The hero moved into another zone around the train.
  tl::Event<HeroZone> OnZoneChanged;
  tl::Event<> OnBrakingBegin;

 private:
  void ActivateTrain();
  void Accelerate();
  void PathMover_OnMove();
  void BeginBraking();
  void FinalSprint();
  void UpdateVisual();
  void Explode();
  void EnterZone(HeroZone zone);
  tl::Routine CheckHeroDistance();

  std::vector<tl::Ref<Wagon>> _wagons;
  float _moveSpeed = 2;
  float _startMoveMinDistance = 60;
  float _stoppingDistance = 3;
  float _accelerationTime = 3;
  float _brakingTime = 3;
  float _maxHp = 1000;
  float _pulsingHeroDistance = 50;
  float _damagingHeroDistance = 100;
  float _damagePerSecond = 10;
  float _finishDistance = 100;
  bool _resetPositionOnStart = true;
  std::vector<float> _wagonDistances;
  float _maxDistance = 0;
  bool _finished = false;
  float _curHp = 0;
  bool _alive = false;
  bool _braking = false;
  tl::Tween _brakingTween;
  tl::Tween _accelerationTween;
  tl::Ref<PathMover> _pathMover;
  tl::Ref<Waypath> _waypath;
  std::vector<tl::Ref<tl::BoxCollider>> _attackColliders;
  HeroZone _zone = HeroZone::Near;
  tl::Connections _subscriptions;
  tl::Connection _snapshot;
};

}  // namespace game
