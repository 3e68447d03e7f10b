#pragma once
// One line of the settings panel: the setting's value between a "less" and a "more" button.
#include "game/GameSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Text;
}

namespace game {

class SettingRow : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<SettingRow>& f);

  void OnLess_BtnClick();
  void OnMore_BtnClick();
  void Refresh();
  Setting GetSetting() const { return _setting; }

 private:
  void Step(int direction);

  Setting _setting = Setting::Sound;
  tl::Ref<tl::Text> _valueText;
};

}  // namespace game
