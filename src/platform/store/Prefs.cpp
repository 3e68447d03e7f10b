/*
 * Forwards each static call to the store Current() picks at that moment: g_current, or the
 * in-memory store when it is null.
 */
#include "platform/store/Prefs.h"

#include "platform/store/PreferenceStore.h"

namespace tl {
namespace {

// Not owned; a store being destroyed clears it through Forget().
PreferenceStore* g_current = nullptr;

// Built on first use; SetCurrent() does not copy its values into the new store.
PreferenceStore& MemoryStore() {
  static PreferenceStore store;
  return store;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  Current().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
bool Prefs::Save() { return Current().Flush(); }

void Prefs::SetCurrent(PreferenceStore* store) { g_current = store; }
PreferenceStore& Prefs::Current() { return g_current ? *g_current : MemoryStore(); }

// The comparison keeps a newer current store in place when an older one is destroyed.
void Prefs::Forget(const PreferenceStore* store) {
  if (g_current == store) g_current = nullptr;
}

}  // namespace tl
