#pragma once
// The "save" section of the automation snapshot: whether a level record is stored and what it
// holds, whether the saver is armed and whether the save popup shows.
#include "platform/core/Event.h"
#include "platform/data/Types.h"
#include "session/LevelSaveData.h"

namespace game {

class LevelSaver;

struct LevelSaveSnapshot {
  static void Describe(tl::Fields<LevelSaveSnapshot>& f);
  // The section lives while the connection does.
  [[nodiscard]] static tl::Connection Add(const LevelSaver& saver);
  static LevelSaveSnapshot Of(const LevelSaver& saver);

  bool stored = false;      // a record is under "levelSaveData"
  bool setAside = false;    // a record that could not be continued is kept aside
  bool armed = false;       // a pause or quit would save now
  bool popupShown = false;
  LevelSaveData record;     // the stored record; all zeros while none is stored
};

}  // namespace game
