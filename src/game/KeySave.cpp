#include "game/KeySave.h"

#include "platform/math/MathUtil.h"
#include "platform/store/Prefs.h"

namespace game {

int KeySave::GetInt(const std::string& key, int defaultValue) {
  return tl::Prefs::GetInt(key, defaultValue);
}

void KeySave::SetInt(const std::string& key, int value) { tl::Prefs::SetInt(key, value); }

// A stored value can be anything the file held: totals stop at the ends of the int range.
int KeySave::AddInt(const std::string& key, int value) {
  int total = tl::SaturatingAdd(GetInt(key), value);
  SetInt(key, total);
  return total;
}

int KeySave::SubstractInt(const std::string& key, int value) {
  int total = tl::SaturatingSubtract(GetInt(key), value);
  SetInt(key, total);
  return total;
}

}  // namespace game
