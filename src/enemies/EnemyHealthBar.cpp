#include "enemies/EnemyHealthBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/ScreenCover.h"

namespace game {

namespace {
constexpr float kHideFactor = 1.35f;
constexpr float kWhiteDelay = 0.15f;
constexpr float kWhiteSpeed = 1.35f;
constexpr float kHudMargin = 0.02f;  // of the screen's height, kept between a bar and the HUD

bool NearlyEqual(float a, float b) {
  float limit =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
  return std::fabs(a - b) < limit;
}
}  // namespace

void EnemyHealthBar::Describe(tl::Fields<EnemyHealthBar>& f) {
  f.Field("_timeToHide", &EnemyHealthBar::_timeToHide).Field("_keepInView", &EnemyHealthBar::_keepInView);
}

// The fills are the children named "Red" and "White"; an optional "Back" frames the full width.
void EnemyHealthBar::OnCreate() {
  _red = GetObject().FindChild("Red");
  _white = GetObject().FindChild("White");
  _back = GetObject().FindChild("Back");
  if (_red && _white) _white->GetTransform().SetLocalScale(_red->GetTransform().LocalScale());
  _restLocalPosition = GetTransform().LocalPosition();
  SetShown(false);
}

float EnemyHealthBar::FillOf(const tl::SceneObject* fill) {
  return fill ? fill->GetTransform().LocalScale().x : 0;
}
float EnemyHealthBar::RedFill() const { return FillOf(_red.Get()); }
float EnemyHealthBar::WhiteFill() const { return FillOf(_white.Get()); }

// The bar's own object keeps running its routines; only the fills show and hide.
void EnemyHealthBar::SetShown(bool shown) {
  _shown = shown;
  ShowFills();
}

void EnemyHealthBar::ShowFills() {
  bool show = _shown && !_covered;
  for (tl::SceneObject* fill : {_red.Get(), _white.Get(), _back.Get()})
    if (fill && fill->ActiveSelf() != show) fill->SetActive(show);
}

// Placed after the frame's moves, from where the bar rests over the head.
void EnemyHealthBar::LateInFrame() {
  if (!_shown) return;
  tl::Transform& t = GetTransform();
  if (t.LocalPosition() != _restLocalPosition) t.SetLocalPosition(_restLocalPosition);
  KeepOutFromUnderTheHud();
}

void EnemyHealthBar::KeepOutFromUnderTheHud() {
  tl::Camera* camera = tl::Camera::Main();
  bool covered = false;
  if (camera) {
    tl::Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    float margin = kHudMargin * static_cast<float>(tl::Screen::Height());
    if (auto cover = tl::ScreenCover::At({screen.x, screen.y}, margin); cover && screen.z > 0) {
      if (_keepInView)
        GetTransform().SetPosition(
            camera->ScreenToWorldPoint({screen.x, cover->y - margin, screen.z}));
      else
        covered = true;
    }
  }
  if (covered != _covered) {
    _covered = covered;
    ShowFills();
  }
}

void EnemyHealthBar::setDamage(float currHP, float MaxHp) {
  if (_red) _red->GetTransform().SetLocalScale({tl::Clamp(currHP / MaxHp, 0.0f, 1.0f), 1, 1});
  SetShown(true);
  // A new hit restarts the hide; the white fill's start waits for the first hit of a series.
  StopRoutine(_hide);
  _hide = StartRoutine(HideLater());
  if (!_allowWhiteScaleTween.IsRunning())
    _allowWhiteScaleTween = StartRoutine(AllowWhiteScaleLater());
}

tl::Routine EnemyHealthBar::HideLater() {
  co_await tl::WaitSeconds(_timeToHide * kHideFactor);
  if (_red && _white) _white->GetTransform().SetLocalScale(_red->GetTransform().LocalScale());
  SetShown(false);
}

tl::Routine EnemyHealthBar::AllowWhiteScaleLater() {
  co_await tl::WaitRealSeconds(kWhiteDelay);
  _whiteScaleAllowed = true;
}

void EnemyHealthBar::EveryFrame() {
  if (!_whiteScaleAllowed || !_red || !_white) return;
  tl::Transform& white = _white->GetTransform();
  tl::Vec3 scale = white.LocalScale();
  scale.x = tl::MoveTowards(scale.x, RedFill(), tl::Time::DeltaTime() * kWhiteSpeed);
  white.SetLocalScale(scale);
  if (NearlyEqual(scale.x, RedFill())) _whiteScaleAllowed = false;
}

}  // namespace game
