/*
 * Appends each event as one line to a file beside the preference file, opening and closing it on
 * every call so no handle is held between events.
 */
#include "game/JsonLinesAnalytics.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/AnalyticsEvent.h"
#include "platform/core/Log.h"
#include "platform/data/RecordJson.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"

namespace game {

std::string JsonLinesAnalytics::File() {
  const std::filesystem::path& prefs = tl::Prefs::Current().File();
  if (prefs.empty()) return {};
  return (prefs.parent_path() / kFileName).string();
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  std::string file = File();
  if (file.empty()) return;
  std::ofstream out(file, std::ios::app);
  if (out) out << tl::RecordJson::Write(event) << '\n' << std::flush;
  // The flush above comes before this test, so an error in writing the buffered line shows in the
  // stream's state as well as a failed open.
  if (out || failureLogged_) return;
  failureLogged_ = true;
  tl::Log::Warning("analytics: cannot write {} ({}); events are kept in memory only", file,
                   std::strerror(errno));
}

}  // namespace game
