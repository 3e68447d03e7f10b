#pragma once
// Something an interface element draws inside its rect. Only raycast targets take presses.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace tl {

template <class T>
class Fields;
class RectTransform;

class Graphic : public Component {
 public:
  RectTransform* GetRectTransform() const;
  // The colour to draw with: its own, with the alpha of the canvas groups above it.
  Color DrawColor() const;

  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies the colour while drawing (a pressed button's darkening); not designer data.
  Color tint = Color::White();

 protected:
  Graphic() = default;
  static void DescribeGraphic(Fields<Graphic>& f);
};

}  // namespace tl
