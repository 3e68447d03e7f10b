/*
 * Switches a camera on and off with this component and fits its viewport to a rect each frame.
 */
#include "upgrades/RectViewport.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace game {

void RectViewport::Describe(tl::Fields<RectViewport>& f) {
  f.Field("_camera", &RectViewport::_camera).Field("_rect", &RectViewport::_rect);
}

void RectViewport::WhenEnabled() {
  if (_camera) _camera->SetEnabled(true);
}

void RectViewport::WhenDisabled() {
  if (_camera) _camera->SetEnabled(false);
}

void RectViewport::LateInFrame() {
  if (!_camera || !_rect) return;
  tl::Vec2 screen = tl::Screen::Size();
  // Guards the divisions below, which turn pixels into fractions of the screen: a rect 540 wide on
  // a 1080 screen gets a width of 0.5.
  if (screen.x <= 0 || screen.y <= 0) return;
  tl::Rect r = _rect->ScreenRect();
  _camera->viewport = {r.x / screen.x, r.y / screen.y, r.width / screen.x, r.height / screen.y};
}

}  // namespace game
