#pragma once
// Escape on a keyboard, Start on a gamepad: closes the settings panel when it is open, else
// pauses a running level or resumes a paused one.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class PausePanel;
class SettingsPanel;

class PauseKeys : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PauseKeys>& f);

  void EveryFrame() override;
  void Press();

 private:
  tl::Ref<PausePanel> _pausePanel;
  tl::Ref<SettingsPanel> _settingsPanel;
};

}  // namespace game
