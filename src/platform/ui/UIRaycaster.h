#pragma once
// Finds what a press on the screen lands on. Canvases are tried from the top-most down; in a
// canvas, later siblings and children lie over earlier ones and over their parents. Only
// active, enabled raycast targets count, and a canvas group that does not block raycasts
// hides its whole subtree from presses.
#include "platform/math/Vec.h"

namespace tl {

class Graphic;
class PointerHandler;
class SceneObject;

class UIRaycaster {
 public:
  // Overlay canvases only; null when the point is over no interface.
  static Graphic* TopGraphicAt(Vec2 screenPoint);
  // The nearest enabled handler on the graphic's object or above it, up to its canvas.
  static PointerHandler* HandlerOf(const Graphic& graphic);

 private:
  static Graphic* TopIn(SceneObject& object, Vec2 point);
};

}  // namespace tl
