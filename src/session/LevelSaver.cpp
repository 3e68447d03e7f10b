/*
 * Moves one JSON record of the running level between the preferences store and the game's
 * singletons. On creation the stored record is read, checked against this level and offered by the
 * popup, whose continue hands the values back through LoadGame. Pausing or quitting collects the
 * same values again in FillSaveData and overwrites the record. Both directions share _saveData,
 * and writing is gated by _canSaveGame, which opens at the level's begin and closes at its finish.
 */
#include "session/LevelSaver.h"

#include "game/Game.h"
#include "hero/Hero.h"
#include "perks/HeroExperience.h"
#include "pickups/MoneySpawner.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"
#include "platform/store/Prefs.h"
#include "railroad/Railroad.h"
#include "session/LevelSaveSnapshot.h"
#include "train/Train.h"
#include "ui/SavePopup.h"
#include "waves/WaveManager.h"

namespace game {

void LevelSaver::Describe(tl::Fields<LevelSaver>& f) {
  f.Method("LoadGame", &LevelSaver::LoadGame).Method("SaveGame", &LevelSaver::SaveGame);
}

void LevelSaver::OnCreate() {
  Instance = this;
  _snapshot = LevelSaveSnapshot::Add(*this);
  _hasSaveData = ReadStored(_saveData);
  // Set before the early return, because a level without a record must be saveable too: the
  // level's begin copies this flag into _canSaveGame.
  _saveableLevel = true;
  if (!_hasSaveData) return;
  if (SavePopup* popup = SavePopup::Instance()) {
    _continue = popup->OnContinue.Subscribe(this, [this] { LoadGame(); });
    popup->Show();
  }
}

// A record that cannot be continued is moved aside with one line, and the level starts afresh.
bool LevelSaver::ReadStored(SaveData& record) {
  std::string text = tl::Prefs::GetString(KEYSAVE);
  if (text.empty()) return false;
  std::string error;
  if (SaveData::Parse(text, record, error)) {
    // Both checks report through the same string, so the log line below names whichever one
    // refused the record.
    error = NotOfThisLevel(record);
    if (error.empty()) return true;
  }
  // The copy is written before the original is deleted, so the text is under at least one key
  // throughout.
  tl::Prefs::SetString(kSetAsideKey, text);
  tl::Prefs::DeleteKey(KEYSAVE);
  tl::Log::Error("the level save \"{}\" cannot be continued ({}); it is kept as \"{}\" and the "
                 "level starts afresh",
                 KEYSAVE, error, kSetAsideKey);
  // A record refused by NotOfThisLevel is already filled in; clearing it keeps its values out of
  // _saveData.
  record = {};
  return false;
}

// Counts beyond what this level holds: the record belongs to another level or was altered.
std::string LevelSaver::NotOfThisLevel(const SaveData& record) {
  if (WaveManager* waves = WaveManager::Instance()) {
    std::string error = waves->ImpossibleProgress(record.WaveSpawned, record.WaveKilled);
    if (!error.empty()) return error;
  }
  Railroad* rails = Railroad::Instance.Get();
  // A fully built track is still valid: with 40 parts in the level, 40 passes and 41 is refused.
  if (rails && record.PlaceRails > rails->TotalNeedBuildParts())
    return "PlaceRails " + std::to_string(record.PlaceRails) + " is more than the level's " +
           std::to_string(rails->TotalNeedBuildParts()) + " rail parts";
  return {};
}

void LevelSaver::OnStart() {
  if (Game* game = Game::Instance.Get()) {
    _levelBegin = game->OnLevelBegin.Subscribe(this, [this] { Game_OnLevelBegin(); });
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { Game_OnLevelFinish(); });
  }
}

void LevelSaver::Game_OnLevelFinish() {
  // Closing the gate first keeps a pause or quit after the finish from writing the deleted record
  // back.
  _canSaveGame = false;
  tl::Prefs::DeleteKey(KEYSAVE);
}

// Only the move into the background saves; coming back changes nothing.
void LevelSaver::WhenAppPaused(bool paused) {
  if (paused) SaveGame();
}

void LevelSaver::WhenAppQuits() { SaveGame(); }

// The store writes the record to disk durably right after the pause and quit hooks.
void LevelSaver::SaveGame() {
  // Before the level begins this also protects a stored record from being overwritten with the
  // values of a level not yet under way.
  if (!_canSaveGame) return;
  FillSaveData();
  tl::Prefs::SetString(KEYSAVE, _saveData.ToJson());
}

// A singleton that is absent leaves its fields as the last load or save had them, except the perk
// lists, which end up empty.
void LevelSaver::FillSaveData() {
  if (WaveManager* waves = WaveManager::Instance()) {
    _saveData.CurrentWave = waves->CurrentWaveId();
    _saveData.WaveSpawned = waves->Progress().Spawned();
    _saveData.WaveKilled = waves->Progress().Killed();
  }
  if (Railroad* rails = Railroad::Instance.Get()) _saveData.PlaceRails = rails->TotalBuildedParts();
  if (Train* train = Train::Instance.Get()) {
    _saveData.TrainHealth = train->CurHealth();
    _saveData.TrainMaxDistance = train->MaxDistance();
  }
  // The lists are appended to below, so without clearing, a second save would hold each perk
  // twice. Name and level of a perk share the same index.
  _saveData.PerkNames.clear();
  _saveData.PerkLevels.clear();
  if (HeroExperience* experience = HeroExperience::Instance()) {
    _saveData.HeroXP = experience->XP();
    for (const auto& [name, picks] : experience->SelectedPerksToSave()) {
      _saveData.PerkNames.push_back(name);
      _saveData.PerkLevels.push_back(picks);
    }
  }
  if (Hero* hero = Hero::Instance.Get()) {
    _saveData.HeroPosition = hero->GetTransform().Position();
    // Health is stored whole, with ties going to the even number: 62.5 becomes 62 and 63.5 becomes
    // 64.
    _saveData.HeroHP = tl::RoundHalfToEven(hero->CurrentHP());
  }
  if (Game* game = Game::Instance.Get()) _saveData.MoneyCollected = game->MoneyCollected();
}

void LevelSaver::LoadGame() {
  HeroExperience::PerkPicks picks;
  // Stops at the shorter list, so three names with two levels give two picks and no read past the
  // end.
  for (size_t i = 0; i < _saveData.PerkNames.size() && i < _saveData.PerkLevels.size(); ++i)
    picks.emplace_back(_saveData.PerkNames[i], _saveData.PerkLevels[i]);
  if (HeroExperience* experience = HeroExperience::Instance())
    experience->SetPerksFromSaveData(_saveData.HeroXP, picks);
  if (Hero* hero = Hero::Instance.Get())
    hero->SetDataFromSaveData(_saveData.HeroPosition, static_cast<float>(_saveData.HeroHP));
  if (Game* game = Game::Instance.Get()) game->SetMoneyCollected(_saveData.MoneyCollected);
  if (MoneySpawner* spawner = MoneySpawner::Instance.Get())
    spawner->SetDataFromSaveData(_saveData.MoneyCollected);
  if (WaveManager* waves = WaveManager::Instance())
    waves->SetDataFromSaveData(_saveData.CurrentWave, _saveData.WaveSpawned,
                               _saveData.WaveKilled);
  Railroad* rails = Railroad::Instance.Get();
  if (rails && _saveData.PlaceRails > 0) rails->BuildRailsFromSaveData(_saveData.PlaceRails);
  // A zero health is "not saved", as in records written before the train existed.
  Train* train = Train::Instance.Get();
  if (train && _saveData.TrainHealth > 0)
    train->SetDataFromSaveData(_saveData.TrainHealth, _saveData.TrainMaxDistance);
}

}  // namespace game
