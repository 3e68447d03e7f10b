/*
 * Plays the game unattended, choosing its action each frame from the state of the current Game. In
 * the menu it waits, then holds the stick; in play it steers to random points; after a win or loss
 * it reports once and clicks the end button. A change of Game instance marks a new level and
 * resets the per-level state, while the count of levels played lives on because the object is kept
 * across loads.
 */
#include "game/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "game/Currency.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/JoystickFinger.h"
#include "ui/LevelEndPanel.h"

namespace game {
namespace {
constexpr double kThinkBeforeStart = 0.75;  // seconds in the menu before the first press
constexpr double kWaypointEvery = 1.6;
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

void Autoplay::EveryFrame() {
  if (!finger_) finger_ = std::make_unique<tl::JoystickFinger>(tl::Input::Script());
  Game* game = Game::Instance.Get();
  if (!game) return;
  if (game_.Get() != game) {  // a new game scene: a new level
    game_ = game;
    sceneTime_ = tl::Time::RealElapsed();
    reported_ = false;
    finger_->Release();
    // On a loss this fires as the state changes; on a win it comes a second later, and until then
    // the stick keeps its last direction.
    finished_ = game->OnLevelFinish.Subscribe(this, [this] { finger_->Release(); });
  }
  switch (game->GameState()) {
    case Game::State::Menu: PlayMenu(); break;
    case Game::State::Game: PlayLevel(); break;
    case Game::State::Win:
    case Game::State::Lose: PressEndButton(); break;
  }
}

void Autoplay::PlayMenu() {
  if (tl::Time::RealElapsed() - sceneTime_ < kThinkBeforeStart) return;
  Hero* hero = Hero::Instance.Get();
  home_ = hero ? hero->GetTransform().Position() : tl::Vec3{};
  waypoint_ = home_ + tl::Vec3{0, 0, 3};
  levelStart_ = tl::Time::Elapsed();
  // Zero is already past, so the first frame of play picks a random waypoint at once.
  nextTurn_ = 0;
  finger_->Hold({0, 1});
}

void Autoplay::PlayLevel() {
  Hero* hero = Hero::Instance.Get();
  if (!hero || !hero->Alive()) return;
  tl::Vec3 at = hero->GetTransform().Position();
  tl::Vec3 to = waypoint_ - at;
  to.y = 0;
  // A new point is drawn when the interval runs out or the hero is within one unit, height
  // ignored.
  if (tl::Time::Elapsed() >= nextTurn_ || to.Length() < 1.0f) {
    tl::Vec2 p = tl::Random::InsideUnitCircle() * wanderRadius;
    waypoint_ = home_ + tl::Vec3{p.x, 0, p.y};
    nextTurn_ = tl::Time::Elapsed() + kWaypointEvery;
  }
  finger_->Hold(StickTowards(waypoint_));
}

tl::Vec2 Autoplay::StickTowards(tl::Vec3 target) const {
  Hero* hero = Hero::Instance.Get();
  tl::Vec3 d = target - (hero ? hero->GetTransform().Position() : tl::Vec3{});
  // Ground x and z become stick x and y.
  return tl::Vec2{d.x, d.z}.Normalized();
}

// Once the end panel shows its button, the level's money is banked: report, then go on.
void Autoplay::PressEndButton() {
  for (LevelEndPanel* panel : tl::Engine::Current().FindObjectsOfType<LevelEndPanel>())
    if (auto* button = panel->GetObject().GetComponentInChildren<tl::Button>())
      if (button->IsInteractable() && button->GetObject().ActiveInHierarchy()) {
        Report();
        // Report has already counted this level, so a limit of 2 quits at the second end panel; a
        // negative limit plays on.
        if (levelLimit >= 0 && levelsPlayed_ >= levelLimit) {
          tl::Engine::Current().Quit();
          return;
        }
        button->Click();
        return;
      }
}

void Autoplay::Report() {
  Game* game = Game::Instance.Get();
  // This can be reached on several frames of one end panel; the flag, cleared when a new Game
  // appears, keeps the level from being counted twice.
  if (reported_ || !game) return;
  reported_ = true;
  ++levelsPlayed_;
  bool won = game->GameState() == Game::State::Win;
  std::printf("{\"level\":%d,\"result\":\"%s\",\"money\":%d,\"storedMoney\":%d,\"time\":%.2f}\n",
              game->Level(), won ? "win" : "lose", game->MoneyCollected(), Currency::Money(),
              tl::Time::Elapsed() - levelStart_);
  std::fflush(stdout);
}

}  // namespace game
