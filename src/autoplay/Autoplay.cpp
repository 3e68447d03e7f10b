#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "enemies/EnemyManager.h"
#include "game/Currency.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "game/LevelSettings.h"
#include "hero/Hero.h"
#include "merge/CarsMergeManager.h"
#include "paths/PathMover.h"
#include "perks/HeroExperience.h"
#include "perks/Perk.h"
#include "pickups/DropItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/JoystickFinger.h"
#include "railroad/Railroad.h"
#include "session/LevelSaver.h"
#include "train/Train.h"
#include "ui/LevelEndPanel.h"
#include "ui/PerkPanel.h"
#include "ui/SavePopup.h"
#include "ui/UpgradePanel.h"
#include "upgrades/HeroUpgradeManager.h"
#include "upgrades/TrainUpgradeManager.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

constexpr double kThinkBeforeStart = 0.75;  // real seconds in the menu before the first press
constexpr double kThinkBeforePick = 0.6;    // real seconds looking at the cards
constexpr double kPlanEvery = 0.1;          // game seconds between two looks around
constexpr double kStuckCheckEvery = 0.6;
constexpr float kStuckDistance = 1.5f;  // less progress than this while running means stuck
constexpr double kEscapeFor = 0.4;
constexpr double kWaryFor = 2.5;  // after being held fast the hero is careful for a while
constexpr float kLookRadius = 25;     // drops further away are not looked for
constexpr float kProbeHeight = 0.6f;  // props and hedges stand higher than this
// A saved hero with less of his health than this is not worth continuing.
constexpr float kContinueHealthShare = 0.25f;

bool IsEnemyOrHero(const tl::Collider& c) {
  const tl::SceneObject& o = c.GetObject();
  return o.GetComponentInParent<EnemyBase>(true) || o.GetComponentInParent<Hero>(true);
}

// Free distance along a flat direction, at knee height, past enemies and the hero himself.
float Clearance(tl::Vec3 from, tl::Vec3 direction, float max) {
  from.y += kProbeHeight;
  for (const tl::RayHit& hit : tl::Physics::RaycastAll(
           from, direction, max, tl::Physics::kDefaultLayers, tl::TriggerHits::Ignore))
    if (!IsEnemyOrHero(*hit.collider)) return hit.distance;
  return max;
}

}  // namespace

void Autoplay::Install(tl::Engine& engine, int levelLimit) {
  engine.AddStartupHook([&engine, levelLimit] {
    tl::SceneObject* o = engine.CreateObject("Autoplay");
    o->AddComponent<Autoplay>()->levelLimit = levelLimit;
    engine.KeepAcrossLoads(*o);
  });
}

Autoplay::Autoplay() = default;
Autoplay::~Autoplay() = default;

void Autoplay::OnCreate() {
  enemiesChange_ =
      EnemyManager::OnEnemiesChange.Subscribe(this, [this](int n) { CountEnemies(n); });
}

void Autoplay::EveryFrame() {
  if (!finger_) finger_ = std::make_unique<tl::JoystickFinger>(tl::Input::Script());
  Game* game = Game::Instance.Get();
  if (!game) return;
  if (game_.Get() != game) BeginScene(*game);
  // Crystals swept up after a win can still raise a level: the choice holds every state.
  if (PickPerk()) return;
  if (tutorial.AnswerPopup()) {
    finger_->Release();
    return;
  }
  switch (game->GameState()) {
    case Game::State::Menu:
      PlayMenu();
      break;
    case Game::State::Game:
      PlayLevel();
      break;
    case Game::State::Win:
    case Game::State::Lose:
      PressEndButton();
      break;
  }
}

// A new game scene: a new level.
void Autoplay::BeginScene(Game& game) {
  game_ = &game;
  sceneTime_ = tl::Time::RealElapsed();
  reported_ = false;
  kills_ = 0;
  deaths_.DisconnectAll();
  finger_->Release();
  finished_ = game.OnLevelFinish.Subscribe(this, [this] {
    finger_->Release();
    levelEnd_ = tl::Time::Elapsed();
    NoteTrainAtEnd();
  });
  trainAtEnd_ = {};
  tutorial.BeginScene();
  ListenToTrainAttacks();
  std::vector<LevelSettings*> levels = tl::Engine::Current().FindObjectsOfType<LevelSettings>();
  centre_ = levels.empty() ? tl::Vec3{} : levels.front()->GetObject().GetTransform().Position();
}

// The train rolls on after the end: where it stood, its health and whether it had passed its
// finish are read as the level ends.
void Autoplay::NoteTrainAtEnd() {
  trainAtEnd_ = {};
  Train* train = Train::Instance.Get();
  if (!train) return;
  if (PathMover* mover = train->GetPathMover()) trainAtEnd_.distance = mover->Distance;
  trainAtEnd_.finish = train->FinishDistance();
  trainAtEnd_.health = train->CurHealth();
  trainAtEnd_.finished = train->Finished();
}

void Autoplay::ListenToTrainAttacks() {
  WaveManager* waves = WaveManager::Instance();
  keeper.trainAttack = waves && waves->TrainAttackWave();
  trainWaveStart_ = {};
  trainWaveEnd_ = {};
  if (!waves) return;
  trainWaveStart_ = waves->OnTrainsWaveStart.Subscribe(this, [this] { keeper.trainAttack = true; });
  trainWaveEnd_ = waves->OnTrainsWaveEnd.Subscribe(this, [this] { keeper.trainAttack = false; });
}

void Autoplay::PlayMenu() {
  if (tl::Time::RealElapsed() - sceneTime_ < kThinkBeforeStart) return;
  if (AnswerSavePopup()) return;
  if (shopper.Play()) return;
  levelStart_ = levelEnd_ = tl::Time::Elapsed();
  nextPlan_ = stuckCheck_ = escapeUntil_ = waryUntil_ = 0;
  // The field of a level is long; where it puts the hero is his home when there is no track.
  if (Hero* hero = Hero::Instance.Get()) centre_ = hero->GetTransform().Position();
  finger_->Hold({0, 1});
}

// Like a player: the saved level goes on unless its hero was nearly dead.
bool Autoplay::AnswerSavePopup() {
  SavePopup* popup = SavePopup::Instance();
  LevelSaver* saver = LevelSaver::Instance.Get();
  if (!popup || !saver || !popup->GetObject().ActiveInHierarchy()) return false;
  Hero* hero = Hero::Instance.Get();
  float health = static_cast<float>(saver->Data().HeroHP);
  if (hero && health < hero->MaxHP() * kContinueHealthShare) popup->OnStartNew_BtnClick();
  else popup->OnContinue_BtnClick();
  sceneTime_ = tl::Time::RealElapsed();  // a look at the level before the first press
  return true;
}

void Autoplay::PlayLevel() {
  Hero* hero = Hero::Instance.Get();
  if (!hero || !hero->Alive()) return;
  if (tl::Time::Elapsed() >= nextPlan_) Plan(*hero);
  // A finger that stays put sends no moves: each one costs the interface a drag.
  if (!finger_->Held() || stick_.x != held_.x || stick_.y != held_.y) {
    finger_->Hold(stick_);
    held_ = stick_;
  }
}

void Autoplay::Plan(Hero& hero) {
  double now = tl::Time::Elapsed();
  nextPlan_ = now + kPlanEvery;
  tl::Vec3 at = hero.GetTransform().Position();
  if (now < escapeUntil_) return;
  // Standing still on purpose (in the station's trigger) is no lack of headway.
  if (stick_.x == 0 && stick_.y == 0) stuckCheck_ = 0;
  if (Stuck(at)) {
    stick_ = tl::Random::InsideUnitCircle().Normalized();
    escapeUntil_ = now + kEscapeFor;
    waryUntil_ = now + kWaryFor;
    return;
  }
  stick_ = planner.Choose(Look(hero));
}

MovePlanner::Situation Autoplay::Look(Hero& hero) {
  MovePlanner::Situation s;
  s.hero = hero.GetTransform().Position();
  s.clearance = &Clearance;
  s.health = hero.MaxHP() > 0 ? hero.CurrentHP() / hero.MaxHP() : 1;
  s.wary = tl::Time::Elapsed() < waryUntil_;
  // A new player follows the tutorial's footsteps while they show.
  std::optional<ErrandGoal> goal = tutorial.FollowSteps();
  if (!goal) {
    std::optional<ErrandGoal> railway = errand.Choose(s.hero);
    goal = keeper.Choose(s.hero, s.health, railway && railway->farFromTrain);
    if (!goal) goal = railway;
  }
  if (goal) {
    s.errand = goal->point;
    s.stayAtErrand = goal->stay;
  }
  // He roams about the track beside his errand: on a track that folds back, the leg nearest
  // him may lie across the field from the station, and held there he never reaches it.
  s.arenaCentre = RailwayErrand::NearestTrackPoint(goal ? goal->point : s.hero).value_or(centre_);
  for (EnemyBase* e : EnemyManager::AliveEnemies())
    if (e && !e->IsDead()) s.enemies.push_back(e->GetObject().GetTransform().Position());
  for (tl::Collider* c :
       tl::Physics::OverlapSphere(s.hero, kLookRadius, tl::Layers::Bit(tl::Layers::kIgnoreRaycast)))
    if (auto* drop = c->GetObject().GetComponent<DropItem>())
      if (drop->CurrentPhase() == DropItem::Phase::Lying &&
          drop->GetTransform().Position().y - s.hero.y < DropItem::kOutOfReachHeight)
        s.pickups.push_back(drop->GetTransform().Position());
  return s;
}

// Pressed against something the planner does not see (a crowd in a corner, a prop's edge).
bool Autoplay::Stuck(tl::Vec3 at) {
  double now = tl::Time::Elapsed();
  if (now < stuckCheck_) return false;
  bool stuck = stuckCheck_ > 0 && tl::Vec3::Distance(at, stuckFrom_) < kStuckDistance;
  stuckCheck_ = now + kStuckCheckEvery;
  stuckFrom_ = at;
  return stuck;
}

// True while the level-up choice holds the game.
bool Autoplay::PickPerk() {
  UpgradePanel* panel = UpgradePanel::Instance();
  if (!panel || !panel->IsOpen()) {
    choiceSeen_ = -1;
    return false;
  }
  finger_->Release();
  double now = tl::Time::RealElapsed();
  if (choiceSeen_ < 0) choiceSeen_ = now;
  if (now - choiceSeen_ < kThinkBeforePick) return true;
  std::vector<PerkPanel*> shown = panel->ShownCards();
  std::vector<PerkChooser::Card> cards;
  for (PerkPanel* card : shown) {
    Perk* perk = card->ShownPerk();
    cards.push_back({perk ? HeroExperience::PerkName(*perk) : "", perk && perk->Active()});
  }
  Hero* hero = Hero::Instance.Get();
  float health = hero && hero->MaxHP() > 0 ? hero->CurrentHP() / hero->MaxHP() : 1;
  int pick = chooser.Choose(cards, health);
  if (pick < 0) return true;
  if (auto* button = shown[pick]->GetObject().GetComponent<tl::Button>())
    if (button->IsInteractable()) button->Click();
  choiceSeen_ = -1;
  return true;
}

void Autoplay::CountEnemies(int count) {
  if (count > enemyCount_) {
    std::vector<EnemyBase*> alive = EnemyManager::AliveEnemies();
    for (size_t i = alive.size() - std::min<size_t>(alive.size(), count - enemyCount_);
         i < alive.size(); ++i)
      if (alive[i]) deaths_ += alive[i]->OnDie.Subscribe(this, [this] { ++kills_; });
  }
  enemyCount_ = count;
}

// Once the end panel shows its button, the level's money is banked: report, then go on.
void Autoplay::PressEndButton() {
  for (LevelEndPanel* panel : tl::Engine::Current().FindObjectsOfType<LevelEndPanel>())
    if (auto* button = panel->GetObject().GetComponentInChildren<tl::Button>())
      if (button->IsInteractable() && button->GetObject().ActiveInHierarchy()) {
        Report();
        if (levelLimit >= 0 && static_cast<int>(reports_.size()) >= levelLimit) {
          tl::Engine::Current().Quit();
          return;
        }
        button->Click();
        return;
      }
}

// The shop as the player meets it after the level: what each next buy costs.
void Autoplay::ReadPrices(LevelReport& r) {
  if (HeroUpgradeManager* hero = HeroUpgradeManager::Instance.Get())
    r.heroUpgradePrice = hero->UpgradePrice();
  if (TrainUpgradeManager* train = TrainUpgradeManager::Instance.Get())
    r.trainUpgradePrice = train->UpgradePrice();
  auto boards = tl::Engine::Current().FindObjectsOfType<CarsMergeManager>(true);
  if (!boards.empty()) r.soldierPrice = boards.front()->ItemPrice();
}

void Autoplay::Report() {
  Game* game = Game::Instance.Get();
  if (reported_ || !game) return;
  reported_ = true;
  LevelReport r;
  r.level = game->Level();
  r.result = game->GameState() == Game::State::Win ? LevelResult::Win : LevelResult::Lose;
  r.money = game->MoneyCollected();
  r.storedMoney = Currency::Money();
  r.time = levelEnd_ - levelStart_;
  r.kills = kills_;
  r.skin = KeySave::GetInt(KeySave::selectedSkinId);
  r.heroUpgradeLevel = KeySave::GetInt("HeroUpgradeLevel");
  r.trainUpgradeLevel = KeySave::GetInt("TrainManagerUpgradeLevel");
  std::string board = tl::Prefs::GetString(CarsMergeManager::_sk_itemsData);
  int cells = board.empty() ? 0 : static_cast<int>(std::count(board.begin(), board.end(), ',')) + 1;
  std::vector<std::string> problems;
  r.boardLevels = CarsMergeManager::ParseField(board, cells, problems);
  r.trainDistance = trainAtEnd_.distance;
  r.trainFinish = trainAtEnd_.finish;
  r.trainHealth = trainAtEnd_.health;
  if (r.Won()) r.winBy = trainAtEnd_.finished ? WinBy::Train : WinBy::Waves;
  if (Railroad* railroad = Railroad::Instance.Get()) {
    r.railsBuilt = railroad->TotalBuildedParts();
    r.railsNeeded = railroad->TotalNeedBuildParts();
  }
  if (HeroExperience* xp = HeroExperience::Instance()) {
    r.heroLevel = xp->Level();
    r.perks = xp->SelectedPerksToSave();
  }
  if (Hero* hero = Hero::Instance.Get()) r.heroHealth = hero->Alive() ? hero->CurrentHP() : 0;
  ReadPrices(r);
  reports_.push_back(r);
  if (!print) return;
  std::fputs((r.ToJson() + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace game
