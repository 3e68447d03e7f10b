#include "ui/SettingRow.h"

#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"

namespace game {

void SettingRow::Describe(tl::Fields<SettingRow>& f) {
  f.Field("_setting", &SettingRow::_setting)
      .Field("_valueText", &SettingRow::_valueText)
      .Method("OnLess_BtnClick", &SettingRow::OnLess_BtnClick)
      .Method("OnMore_BtnClick", &SettingRow::OnMore_BtnClick);
}

void SettingRow::OnLess_BtnClick() { Step(-1); }
void SettingRow::OnMore_BtnClick() { Step(1); }

// The click plays after the change, so turning the sound on is heard at once.
void SettingRow::Step(int direction) {
  GameSettings::Step(_setting, direction);
  Refresh();
  SoundsManager::PlayBtnClick();
}

void SettingRow::Refresh() {
  if (_valueText) _valueText->text = GameSettings::ValueText(_setting);
}

}  // namespace game
