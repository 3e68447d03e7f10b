// Reading and writing the preference store as the game sees it.
#include "platform/app/AutomationCommands.h"
#include "platform/store/Prefs.h"

namespace tl::automation {
namespace {

Json PrefsGetCmd(Session&, const Json& cmd) {
  std::string key = NeedString(cmd, "key");
  // A missing key answers null, the same value that makes prefs_set delete a key.
  if (!Prefs::HasKey(key)) return {{"key", key}, {"value", nullptr}};
  // The default works as a marker: when it comes back, the value is read again as an integer, so a
  // script gets a JSON string or a JSON number.
  std::string s = Prefs::GetString(key, "\x01");
  if (s != "\x01") return {{"key", key}, {"value", s}};
  return {{"key", key}, {"value", Prefs::GetInt(key)}};
}

Json PrefsSetCmd(Session&, const Json& cmd) {
  std::string key = NeedString(cmd, "key");
  const Json& v = Need(cmd, "value");
  int number = 0;
  // ReadInt goes first, so an integer that reaches the next branch is one it refused, and the
  // script is told about the range instead of the type.
  if (json::ReadInt(v, number))
    Prefs::SetInt(key, number);
  else if (v.is_number_integer())
    throw CommandError{"\"value\" is outside the range of a stored integer"};
  else if (v.is_string())
    Prefs::SetString(key, v.get<std::string>());
  else if (v.is_null())
    Prefs::DeleteKey(key);
  else
    throw CommandError{"\"value\" must be an integer, a string or null"};
  return Json::object();
}

}  // namespace

void AddPrefsCommands(Handlers& handlers) {
  handlers.insert({{"prefs_get", &PrefsGetCmd}, {"prefs_set", &PrefsSetCmd}});
}

}  // namespace tl::automation
