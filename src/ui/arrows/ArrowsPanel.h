#pragma once
// The screen rectangle that holds the guidance arrows; during a train-attack wave it shrinks
// so the arrows keep clear of the wave banner, and its top stays below every banner shown.
// Late in every frame it places its arrows and nudges apart those that would overlap: the one
// pointing at the nearest destination keeps its place, the others slide along the edge.
#include <vector>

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

class BorderArrow;
class WavePanel;

class ArrowsPanel : public tl::Behaviour {
 public:
  static constexpr float kWaveShrink = 300;
  // Canvas units between a banner's lower edge and the top of the area: an arrow's head and
  // distance reach this far above its centre.
  static constexpr float kBannerClearance = 90;
  // Canvas units the centres of two arrows keep apart along an edge: across (a top or bottom
  // edge, where the distance stands beside the arrow) and along (a side edge, below it).
  static constexpr tl::Vec2 kSpacing{220, 170};

  // In screen pixels, origin at the bottom left; measured again when the screen changed size
  // (a turned phone, a resized window).
  tl::Rect Area();
  void RecalculateArea();

  // Its arrows, hidden ones included, in hierarchy order.
  const std::vector<tl::Ref<BorderArrow>>& Arrows() const { return _arrows; }

  void OnCreate() override;
  void LateInFrame() override;

 private:
  void Resize(tl::Vec2 size);
  float CanvasScale() const;
  void KeepBelowBanners(tl::Rect& area) const;
  void Separate();
  // Where `at` goes beside `other` along the edge of `area` it lies on.
  static tl::Vec2 Beside(tl::Vec2 at, tl::Vec2 other, const tl::Rect& area, tl::Vec2 spacing);

  tl::Ref<tl::RectTransform> _rectTransform;
  tl::Ref<tl::Canvas> _canvas;
  tl::Vec2 _defaultSize;
  tl::Rect _area;
  tl::Vec2 _areaScreen;
  float _areaScale = 0;
  std::vector<tl::Ref<BorderArrow>> _arrows;
  tl::Ref<WavePanel> _wavePanel;
  tl::Connections _subscriptions;
};

}  // namespace game
