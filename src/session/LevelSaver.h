#pragma once
// Saves the level in progress when the app goes to the background or quits, and offers it at
// the next start through the save popup. A finished level (won or lost) deletes the record.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "session/LevelSaveData.h"

namespace game {

class LevelSaver : public tl::Behaviour {
 public:
  using SaveData = LevelSaveData;
  static constexpr const char* KEYSAVE = "levelSaveData";
  // Where a stored record that cannot be continued is kept, so nothing is lost silently.
  static constexpr const char* kSetAsideKey = "levelSaveData.setAside";

  static inline tl::Ref<LevelSaver> Instance;

  static void Describe(tl::Fields<LevelSaver>& f);

  void OnCreate() override;
  void OnStart() override;
  void WhenAppPaused(bool paused) override;
  void WhenAppQuits() override;

  // The popup's continue: puts the hero, his experience and perks, the money, the wave and
  // the built rail parts back as the record has them.
  void LoadGame();
  // Stores the level as it is now; only between the level's start and its end.
  void SaveGame();

  bool CanSaveGame() const { return _canSaveGame; }
  // A record was read on creation and offered.
  bool HasSaveData() const { return _hasSaveData; }
  const SaveData& Data() const { return _saveData; }

 private:
  bool ReadStored(SaveData& record);
  static std::string NotOfThisLevel(const SaveData& record);
  void FillSaveData();
  void Game_OnLevelBegin() { _canSaveGame = _saveableLevel; }
  void Game_OnLevelFinish();

  SaveData _saveData;
  bool _saveableLevel = false;
  bool _canSaveGame = false;
  bool _hasSaveData = false;
  tl::Connection _levelBegin, _levelFinish, _snapshot, _continue;
};

}  // namespace game
