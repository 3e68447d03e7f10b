/*
 * Stretches a HUD line to the killed share of the wave, redrawn when the enemy counts change
 * rather than every frame.
 */
#include "platform/core/SceneObject.h"
#include "waves/LevelProgressBar.h"

#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"
#include "waves/WaveManager.h"

namespace game {

void LevelProgressBar::Describe(tl::Fields<LevelProgressBar>& f) {
  f.Field("_line", &LevelProgressBar::_line);
}

void LevelProgressBar::OnStart() {
  if (WaveManager* waves = WaveManager::Instance())
    _enemiesChange = waves->OnEnemiesChange.Subscribe(this, [this] { UpdateBar(); });
  // Draws the starting state now, since the subscription only brings later changes.
  UpdateBar();
}

float LevelProgressBar::Fill() const {
  WaveManager* waves = WaveManager::Instance();
  // Avoids dividing by zero; 3 dead of 12 gives 0.25.
  if (!waves || waves->TotalEnemies() == 0) return 0;
  return static_cast<float>(waves->DeadEnemies()) / static_cast<float>(waves->TotalEnemies());
}

void LevelProgressBar::UpdateBar() {
  if (tl::RectTransform* line = _line.Get()) line->SetAnchorMax({tl::Clamp01(Fill()), 1});
}

}  // namespace game
