/*
 * Rolls the train along its path in stages and reports a win at the finish distance or destruction
 * at zero health. SetMaxDistance raises the limit and sets the mover going; on each move
 * PathMover_OnMove places the cars, tests the finish and begins braking at the limit.
 * CheckHeroDistance runs beside this and takes health through ApplyDamage while the hero is too
 * far away. ActivateTrain has to come first, since both SetMaxDistance and ApplyDamage do nothing
 * until it sets _alive.
 */
#include "railroad/RailwayHold.h"
#include "train/Train.h"

#include <algorithm>

#include "game/Game.h"
#include "hero/Hero.h"
#include "paths/PathMover.h"
#include "paths/Waypath.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "railroad/Railroad.h"
#include "train/TrainHPBar.h"
#include "train/TrainSnapshot.h"
#include "train/Wagon.h"
#include "train/WagonExplosion.h"
#include "upgrades/TrainUpgradeableItem.h"

namespace game {
namespace {

constexpr float kBeforeFirstGap = 5;
constexpr float kHeroCheckSeconds = 0.5f;
constexpr float kExplosionStep = 0.4f;
// How far inside a car's top and bottom its attack points stay (at most a quarter of its height).
constexpr float kAimInset = 0.25f;

// The point of a car's volume closest to `point`, kept a little inside its top and bottom: a
// Gunner whose muzzle rides above a low car's roof aims into its side instead of grazing the
// edge, and the reach measured to it from the ground barely changes.
tl::Vec3 AttackPointOf(const tl::BoxCollider& box, tl::Vec3 point) {
  tl::Vec3 p = box.ClosestPoint(point);
  float middle = box.WorldPose().position.y;
  float half = box.WorldShape().halfExtents.y;
  // The cap keeps the lower bound below the upper one on flat cars: a half height of 0.4 gives an
  // inset of 0.2, so the point stays within 0.2 of the middle.
  float inset = std::min(kAimInset, half * 0.5f);
  p.y = tl::Clamp(p.y, middle - half + inset, middle + half - inset);
  return p;
}

}  // namespace

void Train::Describe(tl::Fields<Train>& f) {
  f.Field("_wagons", &Train::_wagons)
      .Field("_moveSpeed", &Train::_moveSpeed)
      .Field("_startMoveMinDistance", &Train::_startMoveMinDistance)
      .Field("_stoppingDistance", &Train::_stoppingDistance)
      .Field("_accelerationTime", &Train::_accelerationTime)
      .Field("_brakingTime", &Train::_brakingTime)
      .Field("_maxHp", &Train::_maxHp)
      .Field("_pulsingHeroDistance", &Train::_pulsingHeroDistance)
      .Field("_damagingHeroDistance", &Train::_damagingHeroDistance)
      .Field("_damagePerSecond", &Train::_damagePerSecond)
      .Field("_finishDistance", &Train::_finishDistance)
      .Field("_resetPositionOnStart", &Train::_resetPositionOnStart);
}

// The upgrade item may sit on the train's object or on a nested child of it.
void Train::OnCreate() {
  Instance = this;
  IAttackedTrain::Instance = this;
  _snapshot = TrainSnapshot::Add(*this);
  // The upgrade is added before _curHp is copied from _maxHp below, so the train starts with the
  // raised health.
  if (auto* item = GetObject().GetComponentInChildren<TrainUpgradeableItem>(true))
    _maxHp += item->AddValue();
  _pathMover = GetObject().GetComponent<PathMover>();
  if (PathMover* mover = _pathMover.Get()) {
    _waypath = mover->Path();
    _subscriptions += mover->OnMoveBegin.Subscribe(this, [this] { Accelerate(); });
    _subscriptions += mover->OnMove.Subscribe(this, [this] { PathMover_OnMove(); });
  }
  _curHp = _maxHp;
}

void Train::WhenDestroyed() {
  // Cleared only while it still points here, so another train that has taken the slot keeps it.
  if (Instance == this) Instance = nullptr;
  if (IAttackedTrain::Instance == this) IAttackedTrain::Instance = nullptr;
}

void Train::OnStart() {
  // The gaps come from where the cars stand in the scene, so they must be measured before
  // SetDistanceToTeleport moves the cars. Entry i is the gap between cars i and i + 1; a missing
  // car gives 0 to keep the indices aligned.
  _wagonDistances.clear();
  for (size_t i = 0; i + 1 < _wagons.size(); ++i) {
    Wagon* a = _wagons[i].Get();
    Wagon* b = _wagons[i + 1].Get();
    _wagonDistances.push_back(a && b ? tl::Vec3::Distance(a->GetTransform().Position(),
                                                          b->GetTransform().Position())
                                     : 0);
  }
  _attackColliders.clear();
  for (const tl::Ref<Wagon>& ref : _wagons)
    if (Wagon* wagon = ref.Get(); wagon && wagon->Active && wagon->AttackCollider())
      _attackColliders.emplace_back(wagon->AttackCollider());
  // Stays at the path's beginning unless the train keeps its scene place, which is then turned
  // into the nearest distance along the path.
  float start = 0;
  if (!_resetPositionOnStart && _waypath)
    start = _waypath->GetDistanceCloserPoint(GetTransform().Position());
  SetDistanceToTeleport(start);
  if (Railroad* railroad = Railroad::Instance.Get())
    _subscriptions += railroad->OnAllRailsBuild.Subscribe(this, [this] { FinalSprint(); });
  // A tutorial level keeps the train hidden until its script releases it.
  if (RailwayHold::Held()) {
    GetObject().SetActive(false);
    _subscriptions += RailwayHold::OnTrainActivated.Subscribe(this, [this] { ActivateTrain(); });
  } else if (Game* game = Game::Instance.Get()) {
    // Subscribed only without a hold, so the level's begin does not release a held train.
    _subscriptions += game->OnLevelBegin.Subscribe(this, [this] { ActivateTrain(); });
  }
}

void Train::ActivateTrain() {
  // A repeated call on a living train would start a second distance check and double the wear.
  if (_alive) return;
  GetObject().SetActive(true);
  // Must be set before SetMaxDistance below, which ignores a train that is not alive.
  _alive = true;
  StartRoutine(CheckHeroDistance());
  Railroad* railroad = Railroad::Instance.Get();
  SetMaxDistance((railroad ? railroad->GetTrainBeginDistance() : 0) - kBeforeFirstGap);
}

void Train::SetDistanceToTeleport(float distance) {
  // The limit equals the new place, so the train has nothing left to roll until SetMaxDistance
  // raises it.
  _maxDistance = distance;
  if (PathMover* mover = _pathMover.Get()) {
    mover->Distance = distance;
    mover->UpdatePosition();
  }
  UpdateVisual();
}

// Sets the health directly, since ApplyDamage ignores a train not yet activated. The saved limit
// also serves as the position, so the train resumes where its last roll was heading.
void Train::SetDataFromSaveData(float health, float maxDistance) {
  _curHp = health;
  OnHealthChange.Invoke();
  SetDistanceToTeleport(maxDistance);
}

void Train::SetMaxDistance(float distance) {
  // Small extensions are ignored until enough track is ready. With the defaults and a limit of 0,
  // a distance of 65 passes (0 is not above 5) and sets the limit to 62; 100 is then ignored
  // because 62 is above 40.
  if (!_alive || _maxDistance > distance - _startMoveMinDistance) return;
  _maxDistance = distance - _stoppingDistance;
  PathMover* mover = _pathMover.Get();
  if (!mover) return;
  if (!mover->IsMoving()) {
    mover->SetIsMoving(true);
  } else {
    // A train still moving is sped up directly. The braking tween has to go first, as it writes
    // the same speed and would stop the mover on completion.
    _brakingTween.Kill();
    Accelerate();
  }
}

// Every roll sets off from standstill speed, also when the train was still braking.
void Train::Accelerate() {
  // Lets PathMover_OnMove begin braking again at the new limit.
  _braking = false;
  _accelerationTween.Kill();
  _accelerationTween = tl::Tweens::Value<float>(*this, 0, _moveSpeed, _accelerationTime,
                                                [this](float v) {
                                                  if (PathMover* m = _pathMover.Get())
                                                    m->SetMoveSpeed(v);
                                                })
                           .SetEase(tl::Ease::InOutSine);
}

void Train::PathMover_OnMove() {
  UpdateVisual();
  PathMover* mover = _pathMover.Get();
  if (!mover) return;
  // Moves keep coming past the finish, so the flag makes the level complete once.
  if (!_finished && mover->Distance >= _finishDistance) {
    _finished = true;
    if (Game* game = Game::Instance.Get()) game->CompleteLevel();
  }
  // The train rolls on past the limit while it slows; without the flag each move would start the
  // braking over.
  if (_maxDistance - mover->Distance <= 0 && !_braking) BeginBraking();
}

void Train::BeginBraking() {
  _braking = true;
  PathMover* mover = _pathMover.Get();
  _accelerationTween.Kill();
  // Starts from the speed of the moment, so a roll cut short during acceleration slows without a
  // jump.
  _brakingTween = tl::Tweens::Value<float>(*this, mover->MoveSpeed(), 0, _brakingTime,
                                           [this](float v) {
                                             if (PathMover* m = _pathMover.Get())
                                               m->SetMoveSpeed(v);
                                           })
                      .SetEase(tl::Ease::OutSine)
                      .OnComplete([this] {
                        if (PathMover* m = _pathMover.Get()) m->SetIsMoving(false);
                      });
  OnBrakingBegin.Invoke();
}

void Train::FinalSprint() {
  // With the defaults the speed goes from 2 to 4 over 3 seconds.
  tl::Tweens::Value<float>(*this, _moveSpeed, 2 * _moveSpeed, _accelerationTime,
                           [this](float v) {
                             if (PathMover* m = _pathMover.Get()) m->SetMoveSpeed(v);
                           })
      .SetEase(tl::Ease::InOutSine);
}

void Train::UpdateVisual() {
  PathMover* mover = _pathMover.Get();
  Waypath* path = _waypath.Get();
  if (!mover || !path) return;
  float s = 0;
  // Here s is the distance behind the mover: at 30 with gaps of 4 and 5, the next cars stand at 26
  // and 21. An inactive car is skipped together with the gap before it, so without the first of
  // them the second stands at 25.
  for (size_t i = 0; i + 1 < _wagons.size() && i < _wagonDistances.size(); ++i) {
    Wagon* next = _wagons[i + 1].Get();
    if (!next || !next->Active) continue;
    s += _wagonDistances[i];
    tl::Transform& t = next->GetTransform();
    t.SetPosition(path->GetPosition(mover->Distance - s));
    if (Wagon* ahead = _wagons[i].Get()) {
      tl::Vec3 look = ahead->NextWagonLookPosition() - t.Position();
      // Two points that nearly coincide give no usable direction, so the car keeps its facing.
      if (look.LengthSquared() > 1e-8f) t.SetForward(look);
    }
  }
}

float Train::Progress() const {
  PathMover* mover = _pathMover.Get();
  // Not capped: a train at 110 with a finish at 100 reads 1.1. A finish distance of zero gives 0
  // instead of a division by zero.
  return mover && _finishDistance != 0 ? mover->Distance / _finishDistance : 0;
}

tl::Vec3 Train::Position() const { return GetTransform().Position(); }

void Train::ApplyDamage(float damage) {
  if (!_alive) return;
  // Negative damage counts as zero and a hit takes at most what is left: 50 against 30 health
  // leaves exactly 0.
  _curHp -= std::clamp(damage, 0.0f, _curHp);
  OnHealthChange.Invoke();
  if (_curHp > 0) return;
  // Cleared before the event, so damage dealt by a handler, or by the distance check that goes on
  // running, cannot destroy the train twice.
  _alive = false;
  if (PathMover* mover = _pathMover.Get()) mover->SetIsMoving(false);
  OnDestroy.Invoke();
  Explode();
}

void Train::Explode() {
  std::vector<WagonExplosion*> cars = GetObject().GetComponentsInChildren<WagonExplosion>();
  // The cars go off one after another: at 0, 0.4 and 0.8 seconds for three of them.
  for (size_t k = 0; k < cars.size(); ++k) cars[k]->Explode(kExplosionStep * static_cast<float>(k));
}

tl::Vec3 Train::ClosestAttackPoint(tl::Vec3 point) const {
  // Without any hit box the train's own position is the answer. Of two equally close cars the
  // earlier one in the list wins.
  tl::Vec3 best = Position();
  float bestDistance = tl::kMaxFloat;
  for (const tl::Ref<tl::BoxCollider>& ref : _attackColliders) {
    tl::BoxCollider* box = ref.Get();
    if (!box) continue;
    tl::Vec3 p = AttackPointOf(*box, point);
    float d = tl::Vec3::Distance(p, point);
    if (d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

tl::Routine Train::CheckHeroDistance() {
  while (true) {
    co_await tl::WaitSeconds(kHeroCheckSeconds);
    Hero* hero = Hero::Instance.Get();
    if (!hero) continue;
    float d = tl::Vec3::Distance(Position(), hero->Position());
    // With the defaults, beyond 100 each check costs 10 * 0.5 = 5 health; above 50 and up to
    // exactly 100 is only the warning.
    if (d > _damagingHeroDistance) {
      EnterZone(HeroZone::Wear);
      ApplyDamage(_damagePerSecond * kHeroCheckSeconds);
    } else if (d > _pulsingHeroDistance) {
      EnterZone(HeroZone::Warning);
    } else {
      EnterZone(HeroZone::Near);
    }
  }
}

void Train::EnterZone(HeroZone zone) {
  // The check calls this every half second, so only a real change may reach the bar and the
  // listeners.
  if (zone == _zone) return;
  _zone = zone;
  switch (zone) {
    case HeroZone::Wear:
      if (TrainHPBar* bar = TrainHPBar::Instance.Get()) bar->Show(false);
      break;
    case HeroZone::Warning:
      if (TrainHPBar* bar = TrainHPBar::Instance.Get()) bar->Hide(false);
      break;
    case HeroZone::Near:
      if (TrainHPBar* bar = TrainHPBar::Instance.Get()) bar->Hide(false);
      break;
  }
  // Sent after _zone is updated, so a listener that asks Zone() gets the new value.
  OnZoneChanged(zone);
}

}  // namespace game
