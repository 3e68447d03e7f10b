/*
 * Turns the object tree under each overlay canvas into draw calls on a UiRenderer. DrawCanvas
 * gathers the alpha of the groups above the canvas, DrawTree multiplies in each object's own and
 * carries the product down, and DrawImage and DrawText turn one component into a draw. Those two
 * fill the members image_ and text_, which are reused from element to element, so whatever one
 * element sets must be set again or reset for the next.
 */
#include "platform/ui/gl/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/gl/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/gl/Font.h"
#include "platform/ui/gl/Sprite.h"
#include "platform/ui/gl/UiRenderer.h"

namespace tl {
namespace {

// The alpha of the enabled canvas groups on one object.
float GroupAlpha(const SceneObject& object) {
  // Groups multiply: two at 0.5 on one object give 0.25, and an object with none gives 1.
  float alpha = 1;
  for (const auto& c : object.Components())
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        group && group->Enabled() && !group->IsDestroyPending())
      alpha *= group->alpha;
  return alpha;
}

// Screen pixels per canvas unit at the element: the canvas's scale factor and any scaling of
// the element or its parents (a panel popping in, a pulsing label).
float PixelScale(const RectTransform& rect) {
  // Only the y scale counts, so stretching along x leaves text size and borders alone; a mirrored
  // element still gets a positive scale.
  return std::fabs(rect.GetTransform().LossyScale().y);
}

// The largest rect of the texture's proportions, centred in `r`. A 200 by 100 texture in a 100 by
// 100 rect has aspect 2, so it becomes 100 wide and 50 high, moved up by 25.
Rect FitAspect(const Rect& r, const Texture& texture) {
  float aspect = static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
  float w = std::min(r.width, r.height * aspect), h = w / aspect;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

ImageFill FillOf(FillMethod method) {
  switch (method) {
    case FillMethod::None:
      return ImageFill::None;
    case FillMethod::Horizontal:
      return ImageFill::Horizontal;
    case FillMethod::Vertical:
      return ImageFill::Vertical;
    case FillMethod::Radial360:
      return ImageFill::Radial360;
  }
  // Reached only by a value outside the enumerators; the image is then drawn whole.
  return ImageFill::None;
}

struct Alignment {
  TextAlign align;
  TextVerticalAlign vertical;
};

Alignment AlignmentOf(TextAlignment a) {
  using H = TextAlign;
  using V = TextVerticalAlign;
  switch (a) {
    case TextAlignment::UpperLeft:
      return {H::Left, V::Top};
    case TextAlignment::UpperCenter:
      return {H::Center, V::Top};
    case TextAlignment::UpperRight:
      return {H::Right, V::Top};
    case TextAlignment::MiddleLeft:
      return {H::Left, V::Middle};
    case TextAlignment::MiddleCenter:
      return {H::Center, V::Middle};
    case TextAlignment::MiddleRight:
      return {H::Right, V::Middle};
    case TextAlignment::LowerLeft:
      return {H::Left, V::Bottom};
    case TextAlignment::LowerCenter:
      return {H::Center, V::Bottom};
    case TextAlignment::LowerRight:
      return {H::Right, V::Bottom};
  }
  return {H::Center, V::Middle};
}

// Scales the colour's own alpha instead of replacing it: 0.8 under a group alpha of 0.5 becomes
// 0.4.
Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

}  // namespace

void CanvasDrawer::DrawCanvases(UiRenderer& ui) {
  for (const Canvas* canvas : Canvas::RootsInDrawOrder())
    if (canvas->IsOverlay()) DrawCanvas(ui, *canvas);
}

void CanvasDrawer::DrawCanvas(UiRenderer& ui, const Canvas& canvas) {
  const SceneObject& root = canvas.GetObject();
  float alpha = 1;
  // Starts at the parent because DrawTree applies the root's own groups; including the root here
  // would fade it twice.
  for (const SceneObject* o = root.Parent(); o; o = o->Parent()) alpha *= GroupAlpha(*o);
  DrawTree(ui, root, alpha);
}

void CanvasDrawer::DrawTree(UiRenderer& ui, const SceneObject& object, float alpha) {
  if (!object.ActiveInHierarchy()) return;
  alpha *= GroupAlpha(object);
  if (alpha <= 0) return;  // groups only multiply: nothing below shows either
  // The object's own graphics go first, in component order, so its children cover them.
  for (const auto& c : object.Components()) {
    if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<Image*>(c.get()))
      DrawImage(ui, *image, alpha);
    else if (auto* text = dynamic_cast<const Text*>(c.get()))
      DrawText(ui, *text, alpha);
  }
  for (const auto& child : object.Children()) DrawTree(ui, *child, alpha);
}

void CanvasDrawer::DrawImage(UiRenderer& ui, Image& image, float alpha) {
  RectTransform* rect = image.GetRectTransform();
  Color color = Faded(image.color * image.tint, alpha);
  if (!rect || color.a <= 0) return;
  // Cleared each time, so an image without a sprite does not inherit the last one's texture and
  // border.
  image_ = UiImage{};
  image_.rect = rect->ScreenRect();
  image_.color = color;
  if (const Sprite* sprite = sprites_.Find(image); sprite && sprite->texture) {
    image_.texture = sprite->texture.get();
    image_.border = sprite->border;
    // Turns border texels into screen pixels: at pixel scale 2 and 4 pixels per unit it is 0.5, so
    // a 10 texel border takes 5 pixels on screen.
    image_.borderScale = PixelScale(*rect) / sprite->pixelsPerUnit;
    if (image.preserveAspect) image_.rect = FitAspect(image_.rect, *sprite->texture);
  }
  image_.fill = FillOf(image.fillMethod);
  image_.fillAmount = image.fillAmount;
  image_.fillOrigin = image.fillOrigin;
  image_.fillClockwise = image.fillClockwise;
  ui.Draw(image_);
}

void CanvasDrawer::DrawText(UiRenderer& ui, const Text& text, float alpha) {
  RectTransform* rect = text.GetRectTransform();
  Color color = Faded(text.color * text.tint, alpha);
  if (!rect || text.text.empty() || text.fontSize <= 0 || color.a <= 0) return;
  float scale = PixelScale(*rect);
  UiText& t = text_;
  t.text = text.text;
  t.rect = rect->ScreenRect();
  t.font = (text.bold ? Font::DefaultBold() : Font::Default()).get();
  t.fontSize = static_cast<float>(text.fontSize) * scale;
  Alignment a = AlignmentOf(text.alignment);
  t.align = a.align;
  t.verticalAlign = a.vertical;
  t.wrap = text.wrap;
  // At least one pixel, so small labels keep a visible outline: size 10 would give 0.6 and gets 1,
  // size 50 gets 3.
  t.outlineWidth = std::max(t.fontSize * kOutlineShare, 1.0f);
  t.shadowOffset = text.shadowOffset * scale;
  Color shadow = Faded(text.shadowColor, alpha);
  if (text.shadow && text.outline) {
    // The shadow of the outlined letters: the renderer gives a label one effect at a time.
    Rect placed = t.rect;
    t.rect.x += t.shadowOffset.x;
    t.rect.y += t.shadowOffset.y;
    // Letters and outline share the shadow's colour, so together they form one silhouette.
    t.color = t.effectColor = shadow;
    t.effect = TextEffect::Outline;
    ui.Draw(t);
    // The label itself follows at its own place, drawn second so that it covers its shadow.
    t.rect = placed;
  }
  t.color = color;
  // Outline wins when both are set, since the shadow has already been drawn by the pass above.
  t.effect =
      text.outline ? TextEffect::Outline : (text.shadow ? TextEffect::Shadow : TextEffect::None);
  t.effectColor = text.outline ? Faded(text.outlineColor, alpha) : shadow;
  ui.Draw(t);
}

}  // namespace tl
