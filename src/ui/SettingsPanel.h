#pragma once
// The settings panel, opened from the menu and from the pause panel. Every change is stored
// and applied at once; Back (or Escape) closes it over whatever opened it.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class SettingsPanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<SettingsPanel>& f);

  void Open();
  void Close();
  bool IsOpen() const;
};

}  // namespace game
