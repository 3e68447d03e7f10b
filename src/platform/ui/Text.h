#pragma once
// A text label: what it says and how it is set. The renderer lays out the glyphs.
#include <string>

#include "platform/math/Vec.h"
#include "platform/ui/Graphic.h"

namespace tl {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  static void Describe(Fields<Text>& f);

  // Labels rarely take presses; one over a button would otherwise only pass them on.
  Text() { raycastTarget = false; }

  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 40;  // canvas units
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;  // break lines at the rect's width; otherwise overflow it
  bool outline = false;
  Color outlineColor = Color::Black();
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{2, -2};
};

}  // namespace tl
