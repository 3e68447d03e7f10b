#include "ui/arrows/BorderArrow.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "train/TrainSnapshot.h"
#include "ui/arrows/ArrowsPanel.h"

namespace game {

void BorderArrow::Describe(tl::Fields<BorderArrow>& f) {
  f.Field("_distanceText", &BorderArrow::_distanceText)
      .Field("icon", &BorderArrow::icon)
      .Field("_head", &BorderArrow::_head);
}

// Found on creation, so that a panel may aim it in the frame it is first shown.
void BorderArrow::OnCreate() {
  _arrowsPanel = GetObject().GetComponentInParent<ArrowsPanel>();
  _canvasGroup = GetObject().GetComponent<tl::CanvasGroup>();
}

// Without a panel it aims itself.
void BorderArrow::LateInFrame() {
  if (!_arrowsPanel || !_arrowsPanel->IsActiveAndEnabled()) Aim();
}

void BorderArrow::SetTarget(tl::SceneObject* target, tl::SceneObject* destination) {
  _target = target;
  _destination = destination;
}

void BorderArrow::Show() { GetObject().SetActive(true); }

void BorderArrow::Hide() { GetObject().SetActive(false); }

bool BorderArrow::Visible() const {
  return GetObject().ActiveInHierarchy() && _destination && !_onScreen;
}

float BorderArrow::ScreenAngle(float e, float f) {
  float length = std::sqrt(e * e + f * f);
  float angle = 0;
  if (length >= 1e-15f) angle = std::acos(std::clamp(e / length, -1.0f, 1.0f)) * tl::kRad2Deg;
  return f >= 0 ? angle : -angle;
}

bool BorderArrow::OnScreen(tl::Vec3 s, tl::Vec2 screen) {
  return s.x > 0 && s.x < screen.x && s.y > 0 && s.y < screen.y;
}

void BorderArrow::Aim() {
  tl::SceneObject* targetObject = _target.Get();
  tl::SceneObject* destinationObject = _destination.Get();
  tl::Camera* camera = tl::Camera::Main();
  // A destination that is gone (a piece picked up, an enemy freed) leaves no stale arrow behind.
  if (!destinationObject) _onScreen = true;
  if (!destinationObject && _canvasGroup) _canvasGroup->alpha = 0;
  if (!targetObject || !destinationObject || !camera) return;
  tl::Transform* target = &targetObject->GetTransform();
  tl::Transform* destination = &destinationObject->GetTransform();
  tl::Vec3 s = camera->WorldToScreenPoint(destination->Position());
  tl::Vec2 screen = tl::Screen::Size();
  // A hidden destination (a train a tutorial has not shown yet) needs no arrow either.
  _onScreen = OnScreen(s, screen) || !destinationObject->ActiveInHierarchy();
  if (_canvasGroup) _canvasGroup->alpha = _onScreen ? 0 : 1;
  if (_onScreen) return;
  if (s.z < 0) s = {-s.x, -s.y, s.z};
  tl::Rect area = _arrowsPanel ? _arrowsPanel->Area() : tl::Rect(0, 0, screen.x, screen.y);
  _metres = tl::Vec3::Distance(target->Position(), destination->Position());
  if (tl::Text* text = _distanceText.Get()) text->text = fmt::format("{:.0f}m", _metres);
  PointFrom({std::clamp(s.x, area.XMin(), area.XMax()), std::clamp(s.y, area.YMin(), area.YMax())});
}

void BorderArrow::PointFrom(tl::Vec2 at) {
  tl::Vec2 screen = tl::Screen::Size();
  float a = ScreenAngle(at.x - screen.x / 2, at.y - screen.y / 2);
  Place(at, a);
  tl::Quat upright = tl::Quat::Euler({0, 0, -a});
  if (tl::Text* text = _distanceText.Get()) text->GetTransform().SetLocalRotation(upright);
  if (tl::SceneObject* i = icon.Get()) i->GetTransform().SetLocalRotation(upright);
  if (tl::Text* head = _head.Get()) head->text = HeadGlyph(a);
}

const char* BorderArrow::HeadGlyph(float angle) {
  // From screen right counter-clockwise: right, up-right, up, up-left, left, down-left, down,
  // down-right.
  static constexpr const char* kGlyphs[] = {"\u25B6", "\u25E5", "\u25B2", "\u25E4",
                                            "\u25C0", "\u25E3", "\u25BC", "\u25E2"};
  int sector = static_cast<int>(std::lround(angle / 45.0f));
  return kGlyphs[((sector % 8) + 8) % 8];
}

// Anchored at the point's share of the parent's rectangle as it lies on the screen, the arrow's
// pivot lands on the screen point, wherever the layout above put that rectangle.
void BorderArrow::Place(tl::Vec2 at, float angle) {
  _screenPosition = at;
  _angle = angle;
  auto* rect = GetObject().GetComponent<tl::RectTransform>();
  tl::SceneObject* parent = GetObject().Parent();
  auto* parentRect = parent ? parent->GetComponent<tl::RectTransform>() : nullptr;
  tl::Rect area = parentRect ? parentRect->ScreenRect() : tl::Rect{};
  if (rect && area.width > 0 && area.height > 0) {
    tl::Vec2 anchor{(at.x - area.XMin()) / area.width, (at.y - area.YMin()) / area.height};
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition({});
  }
  GetTransform().SetLocalRotation(tl::Quat::Euler({0, 0, angle}));
}

std::vector<ArrowSnapshot> BorderArrow::Snapshots() {
  std::vector<ArrowSnapshot> arrows;
  for (BorderArrow* arrow : tl::Engine::Current().FindObjectsOfType<BorderArrow>()) {
    tl::SceneObject* destination = arrow->Destination();
    arrows.push_back({arrow->GetObject().Name(), arrow->Visible(),
                      destination ? destination->Name() : std::string(), arrow->ScreenPosition(),
                      arrow->Angle()});
  }
  return arrows;
}

}  // namespace game
