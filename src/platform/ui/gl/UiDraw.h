#pragma once
// What the UI hands the UI renderer: images and text labels placed in target pixels, from the
// bottom-left corner with y up. The UI model (canvas, rect transforms) fills these in.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace tl {

class Texture;
class Font;

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

enum class ImageFill { None, Horizontal, Vertical, Radial360 };

struct UiImage {
  Rect rect;
  Color color = Color::White();
  const Texture* texture = nullptr;  // plain white when null
  UvRect uv;
  // Nine-slice borders in texture pixels (left, bottom, right, top); corners keep their size,
  // scaled by borderScale, and the middle stretches. All zero draws the image whole.
  Vec4 border{};
  float borderScale = 1.0f;
  ImageFill fill = ImageFill::None;
  float fillAmount = 1.0f;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
enum class TextEffect { None, Outline, Shadow };

struct UiText {
  std::string text;  // UTF-8; '\n' breaks a line
  Rect rect;
  const Font* font = nullptr;  // the default font when null
  float fontSize = 32.0f;      // pixels per em
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::Black();
  float outlineWidth = 2.0f;       // pixels
  Vec2 shadowOffset{2.0f, -2.0f};  // pixels
};

}  // namespace tl
