#pragma once
// The default analytics back end: one JSON line per event appended to "analytics.jsonl" in the
// folder of the preference file. With the preferences in memory nothing is written. A failed
// write is logged once; later events are tried again silently.
#include <string>

#include "game/AnalyticsBackend.h"

namespace game {

class JsonLinesAnalytics : public AnalyticsBackend {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  void Send(const AnalyticsEvent& event) override;
  // Empty while the preferences live in memory.
  static std::string File();

 private:
  bool failureLogged_ = false;
};

}  // namespace game
