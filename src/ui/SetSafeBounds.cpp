/*
 * Turns the safe area's pixel edges into anchors, as fractions of the screen size.
 */
#include "ui/SetSafeBounds.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace game {

void SetSafeBounds::OnCreate() {
  _safeArea = tl::Screen::SafeArea();
  auto* rect = GetObject().GetComponent<tl::RectTransform>();
  tl::Vec2 screen = tl::Screen::Size();
  // A screen side of zero would make the divisions below meaningless.
  if (!rect || screen.x <= 0 || screen.y <= 0) return;
  rect->SetAnchors({_safeArea.XMin() / screen.x, _safeArea.YMin() / screen.y},
                   {_safeArea.XMax() / screen.x, _safeArea.YMax() / screen.y});
}

}  // namespace game
