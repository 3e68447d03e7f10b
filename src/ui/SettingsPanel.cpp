/*
 * Shows and hides the settings by the object's own active flag, which is also the only record of
 * being open.
 */
#include "ui/SettingsPanel.h"

#include "platform/core/SceneObject.h"
#include "presentation/SoundsManager.h"
#include "ui/SettingRow.h"

namespace game {

void SettingsPanel::Describe(tl::Fields<SettingsPanel>& f) {
  f.Method("Open", &SettingsPanel::Open).Method("Close", &SettingsPanel::Close);
}

void SettingsPanel::Open() {
  if (IsOpen()) return;
  GetObject().SetActive(true);
  // Values can change while the panel is closed, so the rows read them again.
  for (SettingRow* row : GetObject().GetComponentsInChildren<SettingRow>()) row->Refresh();
  SoundsManager::PlayPanelOpen();
}

void SettingsPanel::Close() {
  if (!IsOpen()) return;
  GetObject().SetActive(false);
  SoundsManager::PlayBtnClick();
}

bool SettingsPanel::IsOpen() const { return GetObject().ActiveSelf(); }

}  // namespace game
