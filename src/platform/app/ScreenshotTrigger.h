#pragma once
// When a run with a screenshot folder takes its pictures: on the first drawn frame, shortly after
// the game's state changes (the "state" member of the snapshot section "game"; the short wait
// lets the panels of the new state finish opening), and whenever a while has passed since the
// last picture.
#include <string>
#include <vector>

#include "platform/data/SnapshotSections.h"

namespace tl {

class ScreenshotTrigger {
 public:
  static constexpr const char* kSection = "game";
  static constexpr const char* kStateMember = "state";
  static constexpr double kSettleSeconds = 0.75;

  // 0 takes no timed pictures.
  explicit ScreenshotTrigger(double intervalSeconds) : interval_(intervalSeconds) {}

  // The state as text ("Menu", or a number as written); empty when no section tells it.
  static std::string StateIn(const std::vector<SnapshotSections::Section>& sections);
  // Why a picture is due at real time `now` with the game in `state`; empty when none is.
  // A state that goes away takes no picture; the next one to appear does.
  std::string Check(double now, const std::string& state);

 private:
  std::string Take(double now, std::string reason);

  double interval_;
  bool first_ = true;
  std::string state_;
  double stateSince_ = 0;
  bool stateShotDue_ = false;
  double lastShot_ = 0;
};

}  // namespace tl
