#pragma once
// Stops the game (time scale 0) and shows itself; resuming restores the time scale it found,
// so a pause on top of another pause (a perk choice) gives that one back.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class PausePanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PausePanel>& f);

  void OnPause_BtnClick();
  void OnResume_BtnClick();
  // Leaves the level for the menu: it ends as a loss (money banked, level save deleted).
  void OnMenu_BtnClick();
  // Pauses once: while the panel shows, further pauses change nothing.
  void Pause();
  void Resume();
  bool IsPaused() const;

 private:
  float _baseTimeScale = 1;
};

}  // namespace game
