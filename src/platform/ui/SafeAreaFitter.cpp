/*
 * Turns the safe area into anchors on the object's rect, once per screen version.
 */
#include "platform/ui/SafeAreaFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tl {

void SafeAreaFitter::Fit() {
  if (fitted_ && fittedVersion_ == Screen::Version()) return;
  auto* rect = GetObject().GetComponent<RectTransform>();
  if (!rect) return;
  Rect safe = Screen::SafeArea();
  Vec2 screen = Screen::Size();
  // On a screen 1000 wide, a safe area from 50 to 950 gives anchors 0.05 and 0.95.
  rect->SetAnchors({safe.XMin() / screen.x, safe.YMin() / screen.y},
                   {safe.XMax() / screen.x, safe.YMax() / screen.y});
  rect->SetSizeDelta({});
  rect->SetAnchoredPosition({});
  fitted_ = true;
  fittedVersion_ = Screen::Version();
}

}  // namespace tl
