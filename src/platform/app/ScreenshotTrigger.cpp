/*
 * Decides when a picture is due from nothing but the time and the state text it is given. Check
 * remembers both between calls, so it expects one call per frame with time that doesn't run
 * backwards.
 */
#include "platform/app/ScreenshotTrigger.h"

#include "platform/data/JsonFields.h"

namespace tl {

std::string ScreenshotTrigger::StateIn(const std::vector<SnapshotSections::Section>& sections) {
  for (const SnapshotSections::Section& section : sections) {
    if (section.name != kSection) continue;
    json::Json value;
    std::string error;
    if (!json::ParseText(section.json, value, error) || !value.is_object() ||
        !value.contains(kStateMember))
      return {};
    const json::Json& state = value[kStateMember];
    // A state that isn't a string is written as JSON, so the number 3 becomes "3".
    return state.is_string() ? state.get<std::string>() : state.dump();
  }
  return {};
}

std::string ScreenshotTrigger::Check(double now, const std::string& state) {
  if (first_) {
    first_ = false;
    // Remembering the opening state here lets the "first" picture stand for it, with no second one
    // after the settling time.
    state_ = state;
    return Take(now, "first");
  }
  // Each change restarts the wait: with A at 5.0 s and B at 5.5 s, only B gets a picture, from
  // 6.25 s on.
  if (state != state_) {
    state_ = state;
    stateSince_ = now;
    stateShotDue_ = !state.empty();
  }
  if (stateShotDue_ && now - stateSince_ >= kSettleSeconds) {
    stateShotDue_ = false;
    return Take(now, "state-" + state);
  }
  if (interval_ > 0 && now - lastShot_ >= interval_) return Take(now, "timer");
  return {};
}

std::string ScreenshotTrigger::Take(double now, std::string reason) {
  // Every picture restarts the timer, whatever its reason, so a timed one doesn't follow right
  // behind a state picture.
  lastShot_ = now;
  return reason;
}

}  // namespace tl
