#pragma once
// Names of the game's own integer preference keys and the operations on them.
// Nothing is cached: every read goes to the preference store.
#include <string>

namespace game {

class KeySave {
 public:
  static inline const std::string level = "level";
  static inline const std::string coins = "coins";
  static inline const std::string sounds = "sounds";
  static inline const std::string selectedSkinId = "selectedSkinId";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static int AddInt(const std::string& key, int value);
  static int SubstractInt(const std::string& key, int value);
};

}  // namespace game
