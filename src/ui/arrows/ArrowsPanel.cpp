/*
 * Works out the screen rectangle the guidance arrows may use and lays the arrows out in it each
 * frame. Creation gathers the arrows, the canvas and the wave panel, remembers the laid-out size,
 * and ties the panel's size to the train-attack wave. The rectangle is cached in pixels, and
 * Area() trims a copy of it below the banners on show. In a frame the active arrows first aim
 * themselves, and then overlaps are resolved from the nearest destination to the farthest.
 */
#include "ui/arrows/ArrowsPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "train/Train.h"
#include "ui/WavePanel.h"
#include "ui/arrows/BorderArrow.h"
#include "waves/WaveManager.h"

namespace game {

void ArrowsPanel::OnCreate() {
  // A level without a train has no use for the arrows: the panel switches itself off before it
  // subscribes to anything.
  if (!Train::Instance) {
    GetObject().SetActive(false);
    return;
  }
  _rectTransform = GetObject().GetComponent<tl::RectTransform>();
  _canvas = GetObject().GetComponentInParent<tl::Canvas>();
  for (BorderArrow* arrow : GetObject().GetComponentsInChildren<BorderArrow>(true))
    _arrows.emplace_back(arrow);
  if (tl::Canvas* canvas = _canvas.Get())
    _wavePanel = canvas->GetObject().GetComponentInChildren<WavePanel>(true);
  // Must be read before the first Resize, since both wave handlers size the panel from this value
  // and would otherwise build on a shrunk one.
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
  // The cached pixels depend on the screen size and the canvas scale, so a change in either forces
  // a new measurement.
  if (tl::Screen::Size() != _areaScreen || CanvasScale() != _areaScale) RecalculateArea();
  tl::Rect area = _area;
  // Trims the copy, not _area, so the full height is back as soon as a banner hides.
  KeepBelowBanners(area);
  return area;
}

void ArrowsPanel::KeepBelowBanners(tl::Rect& area) const {
  const WavePanel* waves = _wavePanel.Get();
  if (!waves) return;
  float clearance = kBannerClearance * CanvasScale();
  for (const tl::SceneObject* banner : {waves->TrainAttackBanner(), waves->BossAttackBanner()}) {
    if (!banner || !banner->ActiveInHierarchy()) continue;
    auto* rect = banner->GetComponent<tl::RectTransform>();
    if (!rect) continue;
    tl::Rect r = rect->ScreenRect();
    bool across = r.XMin() < area.XMax() && area.XMin() < r.XMax();
    float top = r.YMin() - clearance;
    // Only the top edge moves. With the area from y 200 to 1800, a banner whose lower edge is at
    // 1600 and a clearance of 90, the top drops to 1510 and the height becomes 1310. Since the
    // height only shrinks, the lowest banner wins whatever the order.
    if (across && top < area.YMax() && r.YMin() > area.YMin())
      area.height = std::max(0.0f, top - area.YMin());
  }
}

// Arrows that are not shown keep their last place, so only the shown ones take part.
void ArrowsPanel::LateInFrame() {
  for (const tl::Ref<BorderArrow>& ref : _arrows)
    if (BorderArrow* arrow = ref.Get(); arrow && arrow->IsActiveAndEnabled()) arrow->Aim();
  // Runs after every arrow has aimed, because it compares their fresh positions and distances.
  Separate();
}

void ArrowsPanel::Separate() {
  std::vector<BorderArrow*> shown;
  for (const tl::Ref<BorderArrow>& ref : _arrows)
    if (BorderArrow* arrow = ref.Get(); arrow && arrow->Visible()) shown.push_back(arrow);
  if (shown.size() < 2) return;
  // Stable, so arrows at equal distances keep their hierarchy order and do not trade places from
  // frame to frame.
  std::stable_sort(shown.begin(), shown.end(), [](const BorderArrow* a, const BorderArrow* b) {
    return a->Metres() < b->Metres();
  });
  const tl::Vec2 spacing = kSpacing * CanvasScale();
  const tl::Rect area = Area();
  for (size_t i = 1; i < shown.size(); ++i) {
    tl::Vec2 at = shown[i]->ScreenPosition();
    // Each slide clears one arrow placed before; a few more than there are cannot be needed.
    for (size_t tries = 0; tries <= 2 * i; ++tries) {
      auto near = std::find_if(shown.begin(), shown.begin() + static_cast<long>(i), [&](auto* a) {
        tl::Vec2 d = a->ScreenPosition() - at;
        // Two arrows collide only when too close on both axes. The half pixel of slack lets one
        // placed exactly a spacing away count as clear despite rounding.
        return std::abs(d.x) < spacing.x - 0.5f && std::abs(d.y) < spacing.y - 0.5f;
      });
      if (near == shown.begin() + static_cast<long>(i)) break;
      at = Beside(at, (*near)->ScreenPosition(), area, spacing);
    }
    shown[i]->PointFrom(at);
  }
}

tl::Vec2 ArrowsPanel::Beside(tl::Vec2 at, tl::Vec2 other, const tl::Rect& area,
                             tl::Vec2 spacing) {
  constexpr float kOnEdge = 0.5f;  // pixels
  bool side = std::abs(at.x - area.XMin()) < kOnEdge || std::abs(at.x - area.XMax()) < kOnEdge;
  // On a side edge (or in a corner) it slides along the side, else along the top or bottom.
  int axis = side ? 1 : 0;
  float step = axis == 1 ? spacing.y : spacing.x;
  float low = axis == 1 ? area.YMin() : area.XMin();
  float high = axis == 1 ? area.YMax() : area.XMax();
  float from = axis == 1 ? other.y : other.x;
  float mine = axis == 1 ? at.y : at.x;
  // Away from the other arrow, or the other way where the edge ends; towards the edge's middle
  // from a tie.
  float away = mine > from || (mine == from && from < (low + high) / 2) ? 1.0f : -1.0f;
  // On a side edge from y 0 to 1000 with a step of 170, an arrow at 950 beside one at 900 would go
  // to 1070, past the end, so it goes to 730 instead.
  float to = from + away * step;
  if (to < low || to > high) to = from - away * step;
  // Needed where the edge is too short for a full step either way.
  to = std::clamp(to, low, high);
  if (axis == 1) at.y = to;
  else at.x = to;
  return at;
}

float ArrowsPanel::CanvasScale() const { return _canvas ? _canvas->ScaleFactor() : 1; }

void ArrowsPanel::RecalculateArea() {
  tl::Vec2 size = _rectTransform ? _rectTransform->Size() : tl::Vec2{};
  float scale = CanvasScale();
  _areaScale = scale;
  float w = size.x * scale, h = size.y * scale;
  tl::Vec2 screen = tl::Screen::Size();
  _areaScreen = screen;
  // Centred on the screen, so a change in height is split evenly between top and bottom: the
  // wave's 300 canvas units take 150 from each.
  _area = tl::Rect((screen.x - w) / 2, (screen.y - h) / 2, w, h);
}

}  // namespace game
