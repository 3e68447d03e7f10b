#include "ui/arrows/ArrowsPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "train/Train.h"
#include "waves/WaveManager.h"

namespace game {

void ArrowsPanel::OnCreate() {
  if (!Train::Instance) {
    GetObject().SetActive(false);
    return;
  }
  _rectTransform = GetObject().GetComponent<tl::RectTransform>();
  _canvas = GetObject().GetComponentInParent<tl::Canvas>();
  if (_rectTransform) _defaultSize = _rectTransform->SizeDelta();
  RecalculateArea();
  WaveManager* waves = WaveManager::Instance();
  if (!waves) return;
  _subscriptions += waves->OnTrainsWaveStart.Subscribe(
      this, [this] { Resize(_defaultSize + tl::Vec2{0, -kWaveShrink}); });
  _subscriptions += waves->OnTrainsWaveEnd.Subscribe(this, [this] { Resize(_defaultSize); });
  if (waves->TrainAttackWave()) Resize(_defaultSize + tl::Vec2{0, -kWaveShrink});
}

void ArrowsPanel::Resize(tl::Vec2 size) {
  if (_rectTransform) _rectTransform->SetSizeDelta(size);
  RecalculateArea();
}

tl::Rect ArrowsPanel::Area() {
  if (tl::Screen::Size() != _areaScreen || CanvasScale() != _areaScale) RecalculateArea();
  return _area;
}

float ArrowsPanel::CanvasScale() const { return _canvas ? _canvas->ScaleFactor() : 1; }

void ArrowsPanel::RecalculateArea() {
  tl::Vec2 size = _rectTransform ? _rectTransform->Size() : tl::Vec2{};
  float scale = CanvasScale();
  _areaScale = scale;
  float w = size.x * scale, h = size.y * scale;
  tl::Vec2 screen = tl::Screen::Size();
  _areaScreen = screen;
  _area = tl::Rect((screen.x - w) / 2, (screen.y - h) / 2, w, h);
}

}  // namespace game
