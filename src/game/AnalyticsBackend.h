#pragma once
// Where analytics events go. The progression events are named "level_start", "level_complete"
// and "level_failed" and carry "level_number"; other names are the game's custom events. A
// back end returns at once and never stops play when its service fails.
namespace game {

struct AnalyticsEvent;

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace game
