/*
 * Shows the outcome of an upgrade as a model, an icon and a title line. Show activates the panel,
 * swaps the previous model for a new instance and notes the time; OnClose_BtnClick compares
 * against that time before it hides the panel. The model stays in _currentObject after closing,
 * until the next Show destroys it.
 */
#include "upgrades/MainUpgradePanel.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"

namespace game {
namespace {

constexpr float kOffsetTurn = 30;  // degrees the offset is turned about up

// A whole number, halves away from zero, with at least two digits.
std::string TwoDigits(float value) {
  // The sign is written apart from the digits so that it does not count towards the padding: 7.5
  // gives "08" and -5 gives "-05".
  long rounded = std::lround(value);
  return fmt::format("{}{:02}", rounded < 0 ? "-" : "", std::labs(rounded));
}

}  // namespace

void MainUpgradePanel::Describe(tl::Fields<MainUpgradePanel>& f) {
  f.Field("_spawnTransform", &MainUpgradePanel::_spawnTransform)
      .Field("_iconFrame", &MainUpgradePanel::_iconFrame)
      .Field("_icon", &MainUpgradePanel::_icon)
      .Field("_title", &MainUpgradePanel::_title)
      .Method("OnClose_BtnClick", &MainUpgradePanel::OnClose_BtnClick);
}

std::string MainUpgradePanel::FormatTitle(const std::string& title, float oldValue,
                                          float newValue) {
  // Zero marks an unlock, which has no earlier value to compare with; TrainUpgradeableItem returns
  // two zeros for this purpose.
  if (oldValue == 0 || newValue == 0) return "UNLOCKED!\n" + title;
  return fmt::format("{}: {} -> {}", title, TwoDigits(oldValue), TwoDigits(newValue));
}

void MainUpgradePanel::Show(const tl::TemplateRef& model, tl::Vec3 offset, float scale,
                            float angle, const std::string& icon, const std::string& title,
                            float oldValue, float newValue) {
  GetObject().SetActive(true);
  _showTime = tl::Time::Elapsed();
  if (_currentObject) tl::Destroy(_currentObject.Get());
  // Cleared at once, so an empty template or a failed instantiation leaves null here and not the
  // destroyed model.
  _currentObject = nullptr;
  if (!model.Empty() && _spawnTransform) {
    tl::SceneObject* shown = tl::Instantiate(model, _spawnTransform.Get());
    if (shown) {
      tl::Transform& t = shown->GetTransform();
      // The turn is about the up axis, so it moves only the sideways part of the offset and keeps
      // its height.
      t.SetLocalPosition(tl::Quat::Euler({0, kOffsetTurn, 0}) * offset);
      t.SetLocalScale({scale, scale, scale});
      t.SetRotation(tl::Quat::Euler({0, angle, 0}));
      shown->SetLayerRecursively(kModelLayer);
      _currentObject = shown;
    }
  }
  if (_iconFrame) _iconFrame->SetActive(!icon.empty());
  if (_icon) _icon->sprite = icon;
  if (_title) _title->text = FormatTitle(title, oldValue, newValue);
}

void MainUpgradePanel::OnClose_BtnClick() {
  SoundsManager::PlayBtnClick();
  // The click sound has already played, so an early press is heard although the panel stays open.
  if (tl::Time::Elapsed() - _showTime < kCloseDelay) return;
  GetObject().SetActive(false);
}

bool MainUpgradePanel::IsOpen() const { return GetObject().ActiveInHierarchy(); }

const std::string& MainUpgradePanel::Title() const {
  // Static, so the returned reference stays valid when there is no title text.
  static const std::string none;
  return _title ? _title->text : none;
}

}  // namespace game
