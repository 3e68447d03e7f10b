#pragma once
// What game code uses to read and write preferences. It works on the store the app made
// current; with none set it uses a store in memory, so game code runs in tests unchanged.
#include <string>
#include <string_view>

namespace tl {

class PreferenceStore;

class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes to disk now instead of at the end of the frame. False when the write failed.
  static bool Save();

  // Null goes back to the in-memory store.
  static void SetCurrent(PreferenceStore* store);
  static PreferenceStore& Current();
  // Called by a store that goes away, so the facade never reaches a destroyed one.
  static void Forget(const PreferenceStore* store);
};

}  // namespace tl
