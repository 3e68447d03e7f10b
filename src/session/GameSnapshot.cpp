/*
 * Builds the section's text afresh on each call. Json fills a GameSnapshot from the game, the
 * currency, the UI, the clock and the analytics, writes it out, and then splices the hero in as
 * ready-made JSON text, since he may be absent.
 */
#include "session/GameSnapshot.h"

#include "game/Analytics.h"
#include "game/Currency.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/Time.h"
#include "platform/data/RecordJson.h"
#include "ui/UIController.h"

namespace game {
namespace {

// Adds a member to the JSON text of an object: records have no optional members.
std::string WithMember(std::string object, const std::string& name, const std::string& value) {
  // The member goes in before the last closing brace: {"level":3} with hero and null becomes
  // {"level":3,"hero":null}. Name and value are inserted as they are, so the value must already be
  // JSON. Text without a closing brace comes back unchanged.
  size_t close = object.rfind('}');
  if (close == std::string::npos) return object;
  // In {} the first character past blanks and opening braces is the closing brace itself, so no
  // comma is written.
  bool empty = object.find_first_not_of(" \n{", 0) == close;
  object.insert(close, (empty ? "\"" : ",\"") + name + "\":" + value);
  return object;
}

std::string HeroJson() {
  Hero* hero = Hero::Instance.Get();
  if (!hero) return "null";
  HeroSnapshot h{hero->Position(), hero->CurrentHP(), hero->MaxHP(), hero->Alive()};
  return tl::RecordJson::Write(h);
}

}  // namespace

void HeroSnapshot::Describe(tl::Fields<HeroSnapshot>& f) {
  f.Field("position", &HeroSnapshot::position)
      .Field("health", &HeroSnapshot::health)
      .Field("maxHealth", &HeroSnapshot::maxHealth)
      .Field("alive", &HeroSnapshot::alive);
}

void GameSnapshot::Describe(tl::Fields<GameSnapshot>& f) {
  f.Field("state", &GameSnapshot::state)
      .Field("level", &GameSnapshot::level)
      .Field("moneyCollected", &GameSnapshot::moneyCollected)
      .Field("storedMoney", &GameSnapshot::storedMoney)
      .Field("openPanels", &GameSnapshot::openPanels)
      .Field("timeScale", &GameSnapshot::timeScale)
      .Field("lastAnalytics", &GameSnapshot::lastAnalytics);
}

void GameSnapshot::AddToGame() { Game::AddSnapshotSection("game", &GameSnapshot::Json); }

std::string GameSnapshot::Json() {
  GameSnapshot s;
  // Without a game the state stays empty and level and money stay 0.
  if (Game* game = Game::Instance.Get()) {
    s.state = Game::StateName(game->GameState());
    s.level = game->Level();
    s.moneyCollected = game->MoneyCollected();
  }
  s.storedMoney = Currency::Money();
  if (UIController* ui = UIController::Instance.Get()) s.openPanels = ui->OpenPanels();
  s.timeScale = tl::Time::TimeScale();
  const auto& events = Analytics::LastEvents();
  // Copied element by element, so the snapshot holds its own events.
  s.lastAnalytics.assign(events.begin(), events.end());
  return WithMember(tl::RecordJson::Write(s), "hero", HeroJson());
}

}  // namespace game
