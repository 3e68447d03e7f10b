#pragma once
// Draws the interface: every enabled screen overlay canvas in draw order, and under each its
// active images and labels in hierarchy order, so later siblings and children land on top.
// Each element fills its rect's screen rect, faded by the canvas groups above it; sprites come
// from the sprite table. The app hands DrawCanvases to the render system's overlay.
#include "platform/ui/gl/SpriteTable.h"
#include "platform/ui/gl/UiDraw.h"

namespace tl {

class Canvas;
class Image;
class SceneObject;
class Text;
class UiRenderer;

class CanvasDrawer {
 public:
  // An outline around a label is this share of its font size.
  static constexpr float kOutlineShare = 0.06f;

  void DrawCanvases(UiRenderer& ui);
  void DrawCanvas(UiRenderer& ui, const Canvas& canvas);
  SpriteTable& Sprites() { return sprites_; }

 private:
  void DrawTree(UiRenderer& ui, const SceneObject& object, float alpha);
  void DrawImage(UiRenderer& ui, Image& image, float alpha);
  void DrawText(UiRenderer& ui, const Text& text, float alpha);

  SpriteTable sprites_;
  UiImage image_;
  UiText text_;  // kept, so that its string's storage serves every label of every frame
};

}  // namespace tl
