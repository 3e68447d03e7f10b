/*
 * Redraws a fill line and a level label from the board's spawn count, once on enabling and then
 * after each merge, purchase or main car change until disabled.
 */
#include "merge/ProgressBar.h"

#include <cmath>

#include "merge/CarsMergeManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::CarsMerge {

void ProgressBar::Describe(tl::Fields<ProgressBar>& f) {
  f.Field("_fillLine", &ProgressBar::_fillLine).Field("_levelText", &ProgressBar::_levelText);
}

void ProgressBar::WhenEnabled() {
  _board += CarsMergeManager::OnCarsMerge.Subscribe(this, [this] { Refresh(); });
  _board += CarsMergeManager::OnMainCarChanged.Subscribe(this, [this] { Refresh(); });
  _board += CarsMergeManager::OnItemBuyed.Subscribe(this, [this](bool) { Refresh(); });
  Refresh();
}

void ProgressBar::WhenDisabled() { _board.DisconnectAll(); }

void ProgressBar::Refresh() {
  float f = CarsMergeManager::FillValue(CarsMergeManager::SpawnCarsCount());
  // The whole part gives the level and the rest the fill: 2.25 shows "Level 3" with the line a
  // quarter full.
  float whole = std::floor(f);
  if (_fillLine) _fillLine->SetAnchorMax({f - whole, 1});
  if (_levelText) _levelText->text = "Level " + std::to_string(static_cast<int>(whole) + 1);
}

}  // namespace game::CarsMerge
