/*
 * Stamps each reported name with level and real time, keeps it in a short history and hands it to
 * the back end, which is created on first use if none was set.
 */
#include "game/Analytics.h"

#include "game/Game.h"
#include "game/JsonLinesAnalytics.h"
#include "platform/core/Time.h"

namespace game {

void Analytics::LevelStart() { Send("level_start"); }
void Analytics::LevelComplete() { Send("level_complete"); }
void Analytics::LevelFailed() { Send("level_failed"); }
void Analytics::SendEvent(const std::string& name) { Send(name); }

void Analytics::SetBackend(std::unique_ptr<AnalyticsBackend> backend) {
  _backend = std::move(backend);
}

AnalyticsBackend& Analytics::Backend() {
  if (!_backend) _backend = std::make_unique<JsonLinesAnalytics>();
  return *_backend;
}

void Analytics::Send(const std::string& name) {
  // Without a running game the event carries level 0.
  AnalyticsEvent event{name, Game::Instance ? Game::Instance->Level() : 0, tl::Time::RealElapsed()};
  _lastEvents.push_back(event);
  // One event is pushed per call, so one pop is enough to hold the limit.
  if (_lastEvents.size() > kKeptEvents) _lastEvents.pop_front();
  Backend().Send(event);
}

}  // namespace game
