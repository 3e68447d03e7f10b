/*
 * Drives one level from menu to result. OnCreate reads the stored level number and spawns its
 * template; StartGame, CompleteLevel and PlayerDie then move the state forward, each acting only
 * from the one state it expects, so repeated or late calls do nothing. Win and loss finish in
 * routines that space out the events, and money and progress are stored along the way.
 */
#include "game/Game.h"

#include <algorithm>

#include "game/Analytics.h"
#include "game/Currency.h"
#include "game/GameSettings.h"
#include "game/KeySave.h"
#include "game/LevelManager.h"
#include "game/LevelSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/math/MathUtil.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
// Templates before this index are played once; later levels cycle through the rest.
constexpr int kFirstRepeatedTemplate = 10;

}  // namespace

void Game::Describe(tl::Fields<Game>& f) {
  f.Method("StartGame", &Game::StartGame)
      .Method("CompleteLevel", &Game::CompleteLevel)
      .Method("PlayerDie", &Game::PlayerDie);
}

const char* Game::StateName(State state) {
  switch (state) {
    case State::Menu:
      return "Menu";
    case State::Game:
      return "Game";
    case State::Win:
      return "Win";
    case State::Lose:
      return "Lose";
  }
  return "";
}

int Game::TemplateIndexFor(int level, int templateCount, int teachingLevels) {
  if (templateCount <= 0) return -1;
  int id = std::max(level - 1, 0);
  if (id < templateCount) return id;
  // With no templates past the first ten, the list cycles instead, without its tutorials.
  if (templateCount <= kFirstRepeatedTemplate) {
    // With 8 templates of which 2 teach, level 9 has id 8 and gives 2 + 0 % 6 = 2; level 15 starts
    // the cycle again.
    int first = teachingLevels > 0 && teachingLevels < templateCount ? teachingLevels : 0;
    return first + (id - templateCount) % (templateCount - first);
  }
  // With 12 templates, levels 13, 14 and 15 get 10, 11 and 10.
  return kFirstRepeatedTemplate + (id - templateCount) % (templateCount - kFirstRepeatedTemplate);
}

int Game::WinBonusFor(int level) {
  int last = static_cast<int>(_winMoneyPerLevel.size()) - 1;
  // Level 20 clamps to index 14 and pays 70; level 0 clamps to the first entry.
  return _winMoneyPerLevel[static_cast<size_t>(std::clamp(level - 1, 0, last))];
}

void Game::OnCreate() {
  Instance = this;
  // Apply sets the rate again from the settings, so this value holds only until then.
  tl::Time::SetTargetFrameRate(kTargetFrameRate);
  GameSettings::Apply();  // the player's frame rate, sound and the rest
  // The stored number goes up by one with each win, so a stored 0 means level 1.
  _level = tl::SaturatingAdd(KeySave::GetInt(KeySave::level), 1);
  // Makers added after this point wait for the next Game to be created.
  for (const auto& [name, make] : SnapshotMakers())
    _snapshotSections += tl::SnapshotSections::Add(name, make);
  LoadLevelElements();
}

std::vector<std::pair<std::string, tl::SnapshotSections::Maker>>& Game::SnapshotMakers() {
  static std::vector<std::pair<std::string, tl::SnapshotSections::Maker>> makers;
  return makers;
}

void Game::AddSnapshotSection(const std::string& name, tl::SnapshotSections::Maker make) {
  auto& makers = SnapshotMakers();
  auto same = std::find_if(makers.begin(), makers.end(),
                           [&](const auto& entry) { return entry.first == name; });
  if (same != makers.end())
    same->second = std::move(make);
  else
    makers.emplace_back(name, std::move(make));
}

void Game::LoadLevelElements() {
  if (!tl::Engine::Current().FindObjectsOfType<LevelSettings>(true).empty()) {
    tl::Log::Warning("Level settings already has on scene. Skip spawning");
    return;
  }
  int count = LevelManager::LevelCount();
  int teaching = _level > count ? LevelManager::TeachingLevelCount() : 0;
  int id = TemplateIndexFor(_level, count, teaching);
  if (!tl::Instantiate(LevelManager::GetPrefab(id)))
    tl::Log::Error("no level template could be instantiated for level {} (template {})", _level,
                   id);
}

void Game::StartGame() {
  if (_state != State::Menu) return;
  _state = State::Game;
  OnLevelBegin();
  Analytics::LevelStart();
}

void Game::CompleteLevel() {
  if (_state != State::Game) return;
  // Set before the routine's first wait, so a death during that second is ignored.
  _state = State::Win;
  StartRoutine(WinSequence());
}

tl::Routine Game::WinSequence() {
  co_await tl::WaitSeconds(1);
  OnLevelFinish();
  OnPlayOver();
  Analytics::LevelComplete();
  co_await tl::WaitSeconds(1);
  _moneyCollected = tl::SaturatingAdd(_moneyCollected, WinBonusFor(_level));
  Currency::AddMoney(_moneyCollected);
  // Stored before OnWinResult, so a Game created in answer to it reads the next level; _level
  // keeps the level just played.
  KeySave::AddInt(KeySave::level, 1);
  OnWinResult();
}

void Game::PlayerDie() {
  if (_state != State::Game) return;
  _state = State::Lose;
  OnLevelFinish();
  // A loss banks the collected money without a bonus and leaves the stored level alone, so the
  // same level comes again.
  Currency::AddMoney(_moneyCollected);
  OnPlayOver();
  StartRoutine(LoseSequence());
  Analytics::LevelFailed();
}

tl::Routine Game::LoseSequence() {
  co_await tl::WaitSeconds(2);
  OnLoseResult();
}

}  // namespace game
