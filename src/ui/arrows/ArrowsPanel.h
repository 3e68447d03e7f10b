#pragma once
// The screen rectangle that holds the guidance arrows; during a train-attack wave it shrinks
// from the top so the arrows keep clear of the wave banner.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/math/Rect.h"

namespace tl {
class Canvas;
class RectTransform;
}  // namespace tl

namespace game {

class ArrowsPanel : public tl::Behaviour {
 public:
  static constexpr float kWaveShrink = 300;

  // In screen pixels, origin at the bottom left; measured again when the screen changed size
  // (a turned phone, a resized window).
  tl::Rect Area();
  void RecalculateArea();

  void OnCreate() override;

 private:
  void Resize(tl::Vec2 size);
  float CanvasScale() const;

  tl::Ref<tl::RectTransform> _rectTransform;
  tl::Ref<tl::Canvas> _canvas;
  tl::Vec2 _defaultSize;
  tl::Rect _area;
  tl::Vec2 _areaScreen;
  float _areaScale = 0;
  tl::Connections _subscriptions;
};

}  // namespace game
