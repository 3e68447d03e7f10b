#include "game/KeySave.h"

#include "platform/store/Prefs.h"

namespace game {

int KeySave::GetInt(const std::string& key, int defaultValue) {
  return tl::Prefs::GetInt(key, defaultValue);
}

void KeySave::SetInt(const std::string& key, int value) { tl::Prefs::SetInt(key, value); }

int KeySave::AddInt(const std::string& key, int value) {
  int total = GetInt(key) + value;
  SetInt(key, total);
  return total;
}

int KeySave::SubstractInt(const std::string& key, int value) { return AddInt(key, -value); }

}  // namespace game
