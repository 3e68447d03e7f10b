/*
 * Registers the session's record types and the saver component by name, and adds the game's
 * snapshot section once its records are registered.
 */
#include "session/Register.h"

#include "platform/data/Types.h"
#include "session/GameSnapshot.h"
#include "session/LevelSaveData.h"
#include "session/LevelSaveSnapshot.h"
#include "session/LevelSaver.h"

namespace game {

void RegisterSessionTypes() {
  tl::Types::Record<HeroSnapshot>("HeroSnapshot");
  tl::Types::Record<GameSnapshot>("GameSnapshot");
  GameSnapshot::AddToGame();
  // The registered name differs from the class name here.
  tl::Types::Record<LevelSaveData>("SaveData");
  tl::Types::Record<LevelSaveSnapshot>("LevelSaveSnapshot");
  tl::Types::Component<LevelSaver>("LevelSaver");
}

}  // namespace game
