#pragma once
// The root of an interface tree. A screen overlay canvas covers the screen and scales its
// units from a 1080x1920 portrait reference; a world canvas is placed in the scene by its
// Transform and sized by its RectTransform (labels and bars over objects).
// Canvases nested in another canvas lay out as plain elements of it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;
class Graphic;
class SceneObject;

enum class CanvasMode { ScreenOverlay, World };
// How an overlay canvas fits its reference to the screen. Blend matches the width, the height
// or a mix (matchWidthOrHeight); Expand takes the smaller of the two scales, so the whole
// reference always fits and the spare length of the longer side widens the canvas.
enum class CanvasMatch { Blend, Expand };

class Canvas : public Component {
 public:
  static void Describe(Fields<Canvas>& f);

  // Enabled root canvases, drawn first to last: by sorting order, then in enabling order.
  static std::vector<Canvas*> RootsInDrawOrder();
  // The root canvas an object belongs to, or null.
  static Canvas* RootOf(const SceneObject& object);

  // Rects cache the canvases they lay out against: each change of canvases is announced.
  Canvas();
  ~Canvas() override;

  void WhenEnabled() override;
  void WhenDisabled() override;

  bool IsRoot() const;
  bool IsOverlay() const { return mode == CanvasMode::ScreenOverlay; }
  // Pixels per canvas unit: 1 at the reference size. Matching the width, the height, or a
  // blend of the two (in log space, so that halving one and doubling the other cancels out);
  // or expanding. Times the interface scale.
  float ScaleFactor() const;
  // A player's choice of a smaller interface for every overlay canvas, clamped to
  // [kMinInterfaceScale, 1]: larger would push the reference off a screen of its own shape.
  static void SetInterfaceScale(float scale);
  static float InterfaceScale();
  static constexpr float kMinInterfaceScale = 0.5f;
  // The screen in canvas units (overlay).
  Vec2 Size() const;
  // An overlay root places its Transform so that its units land on screen pixels: its origin
  // at the screen's centre, scaled by the scale factor.
  void Apply();
  // Active graphics under this canvas in draw order: hierarchy order, children over parents.
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  CanvasMode mode = CanvasMode::ScreenOverlay;
  Vec2 referenceResolution{1080, 1920};
  CanvasMatch match = CanvasMatch::Blend;
  float matchWidthOrHeight = 0;  // with Blend: 0 matches the width, 1 the height
  int sortingOrder = 0;
};

}  // namespace tl
