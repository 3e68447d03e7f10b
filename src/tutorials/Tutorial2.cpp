/*
 * Guides the hero through a level about collecting rails. At the start it hands out rails, creates
 * a hidden footsteps trail and subscribes to the game, inventory, railroad, drop point and wave
 * events. From then on those events and a timed check in the frame hook both end in UpdateArrows,
 * which picks one target and shows or hides the trail. While a train wave runs, _trainAttack shuts
 * that path off and a routine leads the trail to the train instead.
 */
#include "tutorials/Tutorial2.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "game/Analytics.h"
#include "game/Closer.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "pickups/Trigger.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "railroad/EnemyInventory.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "train/Train.h"
#include "tutorials/StepsArrow.h"
#include "tutorials/TutorialSnapshot.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

constexpr float kStarterRailsAhead = 3;
constexpr float kStarterRailsApart = 3;
// A hero this near the attacked train needs no trail to it.
constexpr float kNearTrain = 15;
constexpr float kTrainCheckEvery = 1;

tl::Vec3 PositionOf(const tl::Behaviour& b) { return b.GetTransform().Position(); }

}  // namespace

// The data name "_stepsArrow" fills the prefab member; the member called _stepsArrow holds the
// instance made from it at the start.
void Tutorial2::Describe(tl::Fields<Tutorial2>& f) {
  f.Field("_stepsArrow", &Tutorial2::_stepsArrowPrefab).Field("_enemies", &Tutorial2::_enemies);
}

void Tutorial2::OnCreate() { _snapshot = TutorialSnapshot::Add(*this); }

void Tutorial2::OnStart() {
  // Done before Subscribe, so inventory and railroad events raised while the rails are handed out
  // do not reach this script.
  HandOutRails();
  Hero* hero = Hero::Instance.Get();
  tl::Vec3 at = hero ? PositionOf(*hero) : GetTransform().Position();
  _stepsArrow = tl::Instantiate(_stepsArrowPrefab, at, tl::Quat::Identity());
  if (StepsArrow* arrow = _stepsArrow.Get())
    arrow->Hide();
  else
    tl::Log::Error("Tutorial2 of '{}': field _stepsArrow gave no steps arrow; no trail is shown",
                   GetObject().Name());
  Subscribe();
}

// One piece in hand, two on the ground just ahead, and one on the back of each placed enemy.
void Tutorial2::HandOutRails() {
  Railroad* railroad = Railroad::Instance.Get();
  Hero* hero = Hero::Instance.Get();
  // Comes before the early return: the hero gets this piece even when there is no railroad to take
  // a prefab from.
  if (HeroInventory* inventory = HeroInventory::Instance.Get()) inventory->SpawnRailsItem();
  if (!railroad || !hero) return;
  // Ahead is the world's forward, not the way the hero faces. The two pieces lie 3 to either side
  // of that point, 6 apart.
  tl::Vec3 ahead = PositionOf(*hero) + tl::Vec3::Forward() * kStarterRailsAhead + tl::Vec3::Up();
  for (float side : {kStarterRailsApart, -kStarterRailsApart})
    tl::Instantiate(railroad->RailsItemPrefab(), ahead + tl::Vec3::Right() * side,
                    tl::Quat::Identity());
  for (const tl::Ref<Enemy>& ref : _enemies) {
    Enemy* enemy = ref.Get();
    if (!enemy) continue;
    enemy->SetTarget(hero);
    auto* carried = enemy->GetObject().GetComponentInChildren<EnemyInventory>();
    if (!carried) {
      tl::Log::Error("Tutorial2 of '{}': enemy '{}' has no EnemyInventory to carry rails",
                     GetObject().Name(), enemy->GetObject().Name());
      continue;
    }
    if (RailsItem* item = tl::Instantiate(railroad->RailsItemPrefab(), PositionOf(*enemy),
                                          tl::Quat::Identity()))
      carried->AddRails(*item);
  }
}

void Tutorial2::Subscribe() {
  // The flag opens only the timed check in EveryFrame; the event handlers below call UpdateArrows
  // without asking for it.
  if (Game* game = Game::Instance.Get())
    _subscriptions += game->OnLevelBegin.Subscribe(this, [this] { _activeArrows = true; });
  if (HeroInventory* inventory = HeroInventory::Instance.Get())
    _subscriptions += inventory->OnInventoryChanged.Subscribe(this, [this] { UpdateArrows(); });
  if (Railroad* railroad = Railroad::Instance.Get()) {
    _subscriptions += railroad->OnDroppedRailsChange.Subscribe(this, [this] { UpdateArrows(); });
    _subscriptions += railroad->OnRailsBuild.Subscribe(this, [this] { Railroad_OnRailsBuild(); });
  }
  RailsDropPoint* station = RailsDropPoint::Instance.Get();
  if (Trigger* trigger = station ? station->GetTrigger() : nullptr) {
    _subscriptions += trigger->OnHeroEnter.Subscribe(this, [this](Hero&) {
      // Set before the update, which then takes no target and hides the trail while the hero
      // stands in the drop point's trigger.
      _hideAllArrows = true;
      UpdateArrows();
    });
    _subscriptions += trigger->OnHeroExit.Subscribe(this, [this](Hero&) {
      _hideAllArrows = false;
      UpdateArrows();
    });
  }
  if (WaveManager* waves = WaveManager::Instance()) {
    _subscriptions +=
        waves->OnTrainsWaveStart.Subscribe(this, [this] { WaveManager_OnTrainsWaveStart(); });
    _subscriptions +=
        waves->OnTrainsWaveEnd.Subscribe(this, [this] { WaveManager_OnTrainsWaveEnd(); });
  }
}

void Tutorial2::EveryFrame() {
  if (!_activeArrows || _trainAttack) return;
  if (_cooldown > 0) {
    _cooldown -= tl::Time::DeltaTime();
    return;
  }
  // The timed check catches changes that none of the subscribed events report, such as another
  // carrier becoming the nearest as the hero walks.
  _cooldown = kGuidanceEvery;
  UpdateArrows();
}

// A target that did not change leaves the trail as it is, even while it is hidden.
void Tutorial2::UpdateArrows() {
  StepsArrow* arrow = _stepsArrow.Get();
  Hero* hero = Hero::Instance.Get();
  // During a train wave the trail belongs to TrainAttackGuidance; without this test an inventory
  // or rails event would pull it away from the train.
  if (_trainAttack || !arrow || !hero) return;
  tl::SceneObject* target = _hideAllArrows ? nullptr : NextTarget(*hero);
  if (!target) {
    arrow->Hide();
    return;
  }
  if (target == _activeArrowTarget.Get()) return;
  _activeArrowTarget = target;
  arrow->Show(&hero->GetObject(), target);
}

// With room in hand: the nearest loose piece that an enemy dropped, else the nearest enemy
// still carrying one. With full hands: the drop point.
tl::SceneObject* Tutorial2::NextTarget(Hero& hero) const {
  HeroInventory* inventory = HeroInventory::Instance.Get();
  if (!inventory) return nullptr;
  tl::Vec3 at = PositionOf(hero);
  if (inventory->FreeSpace() <= 0) {
    RailsDropPoint* station = RailsDropPoint::Instance.Get();
    return station ? &station->GetObject() : nullptr;
  }
  Railroad* railroad = Railroad::Instance.Get();
  std::vector<RailsItem*> loose = railroad ? railroad->DroppedRails() : std::vector<RailsItem*>();
  // Loose pieces win whatever the distance: one 20 away is chosen over a carrier 5 away.
  if (!loose.empty()) {
    RailsItem* nearest = Closer::GetClosest(loose, at);
    return nearest ? &nearest->GetObject() : nullptr;
  }
  std::vector<EnemyBase*> carriers;
  for (EnemyBase* enemy : EnemyManager::AliveEnemies()) {
    auto* carried = enemy ? enemy->GetObject().GetComponentInChildren<EnemyInventory>() : nullptr;
    // Enemies whose inventory is empty are passed over, so the trail does not lead to one with
    // nothing to drop.
    if (carried && carried->Count() >= 1) carriers.push_back(enemy);
  }
  EnemyBase* nearest = Closer::GetClosest(carriers, at);
  return nearest ? &nearest->GetObject() : nullptr;
}

void Tutorial2::Railroad_OnRailsBuild() {
  // Raised before it is sent, so the event numbers start at 1: the third build sends the event
  // name followed by 3.
  _totalBuildParts += 1;
  Analytics::SendEvent(kBuildPartEvent + std::to_string(_totalBuildParts));
}

void Tutorial2::WaveManager_OnTrainsWaveStart() {
  _trainAttack = true;
  // If a wave starts while an earlier routine is still waiting, that one must end, or two would
  // steer the same trail.
  StopRoutine(_trainRoutine);
  _trainRoutine = StartRoutine(TrainAttackGuidance());
}

void Tutorial2::WaveManager_OnTrainsWaveEnd() {
  // Cleared before UpdateArrows, which returns at once while the flag is set.
  _trainAttack = false;
  StopRoutine(_trainRoutine);
  UpdateArrows();
  Analytics::SendEvent(kTrainWaveCompleteEvent);
}

// The trail leads to the attacked train until the hero is near it.
tl::Routine Tutorial2::TrainAttackGuidance() {
  Train* train = Train::Instance.Get();
  Hero* hero = Hero::Instance.Get();
  StepsArrow* arrow = _stepsArrow.Get();
  if (!train || !hero || !arrow) co_return;
  // Raw pointers could dangle after a wait, so the loop goes through references and tests them on
  // each round.
  tl::Ref<Train> trainRef = train;
  tl::Ref<Hero> heroRef = hero;
  tl::Ref<StepsArrow> arrowRef = arrow;
  // Recording the train here makes the first ordinary target after the wave count as a change, so
  // UpdateArrows shows the trail again.
  _activeArrowTarget = &train->GetObject();
  arrow->Show(&hero->GetObject(), &train->GetObject());
  while (_trainAttack) {
    if (!trainRef || !heroRef || !arrowRef) co_return;
    // Tested once right after showing and then every second: a hero 14 away loses the trail at
    // once, one 20 away keeps it. Returning ends the guidance for this wave, even if the hero
    // walks off again.
    if (tl::Vec3::Distance(PositionOf(*heroRef), PositionOf(*trainRef)) < kNearTrain) {
      arrowRef->Hide();
      co_return;
    }
    co_await tl::WaitSeconds(kTrainCheckEvery);
  }
}

}  // namespace game
