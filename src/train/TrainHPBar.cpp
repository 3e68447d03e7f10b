/*
 * Keeps two independent flags, one for each reason to show the bar, and switches the bar object on
 * while at least one is set. The train's health events resize the fill line through its anchor.
 */
#include "train/TrainHPBar.h"

#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"
#include "train/Train.h"

namespace game {

void TrainHPBar::Describe(tl::Fields<TrainHPBar>& f) {
  f.Field("_line", &TrainHPBar::_line).Field("_bar", &TrainHPBar::_bar);
}

void TrainHPBar::OnCreate() {
  Instance = this;
  Apply();
}

void TrainHPBar::WhenDestroyed() {
  // Another bar may have taken Instance by now, and its registration must survive.
  if (Instance == this) Instance = nullptr;
}

// The train may be created after the interface: it is looked for again when enabled.
void TrainHPBar::WhenEnabled() {
  if (Train* train = Train::Instance.Get())
    _healthChange = train->OnHealthChange.Subscribe(this, [this] { UpdateBar(); });
  UpdateBar();
}

void TrainHPBar::WhenDisabled() { _healthChange = {}; }

void TrainHPBar::Show(bool byWave) {
  (byWave ? _showByWave : _showByDistance) = true;
  // Connects late if no train existed when the bar was enabled; a live connection is left alone.
  if (!_healthChange.Connected()) WhenEnabled();
  Apply();
}

void TrainHPBar::Hide(bool byWave) {
  (byWave ? _showByWave : _showByDistance) = false;
  Apply();
}

void TrainHPBar::Apply() {
  if (tl::SceneObject* bar = _bar.Get()) bar->SetActive(Shown());
}

float TrainHPBar::Fill() const {
  Train* train = Train::Instance.Get();
  // The check on the maximum prevents a division by zero: 30 of 120 gives 0.25, no train gives 0.
  return train && train->MaxHealth() > 0 ? train->CurHealth() / train->MaxHealth() : 0;
}

void TrainHPBar::UpdateBar() {
  if (tl::RectTransform* line = _line.Get()) line->SetAnchorMax({tl::Clamp01(Fill()), 1});
}

}  // namespace game
