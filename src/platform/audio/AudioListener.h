#pragma once
// Where the game is heard from, usually on the camera. With several enabled, the one enabled
// last is heard through. The master volume of all sound is the listener's too.
#include "platform/core/Component.h"

namespace tl {

class AudioListener : public Component {
 public:
  // The master volume of the current engine's sound: 0 is silence, 1 full.
  static void SetVolume(float volume);
  static float Volume();

  void WhenEnabled() override;
  void WhenDisabled() override;
};

}  // namespace tl
