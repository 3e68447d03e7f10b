/*
 * Lists Rect's position and size by name for code that works through Fields.
 */
#include "platform/math/Rect.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void Rect::Describe(Fields<Rect>& f) {
  f.Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height);
}

}  // namespace tl
