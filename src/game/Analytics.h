#pragma once
// The one way the game reports level progression to an analytics service. Events carry the
// level being played; the last few stay readable for the automation snapshot.
#include <deque>
#include <memory>
#include <string>

#include "game/AnalyticsBackend.h"
#include "game/AnalyticsEvent.h"

namespace game {

class Analytics {
 public:
  static constexpr size_t kKeptEvents = 8;

  static void LevelStart();
  static void LevelComplete();
  static void LevelFailed();
  // A named custom event (tutorial steps), sent like the progression events.
  static void SendEvent(const std::string& name);

  // Null goes back to the default back end (JSON lines in the data folder).
  static void SetBackend(std::unique_ptr<AnalyticsBackend> backend);
  // Oldest first.
  static const std::deque<AnalyticsEvent>& LastEvents() { return _lastEvents; }

 private:
  static void Send(const std::string& name);
  static AnalyticsBackend& Backend();

  static inline std::unique_ptr<AnalyticsBackend> _backend;
  static inline std::deque<AnalyticsEvent> _lastEvents;
};

}  // namespace game
