/*
 * Lists a label's fields by name, Graphic's shared ones first, then the text and its styling.
 */
#include "platform/ui/Text.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void Text::Describe(Fields<Text>& f) {
  auto base = f.AsBase<Graphic>();
  // Adds `color` and `raycastTarget`; the latter starts false here, set by Text's constructor.
  DescribeGraphic(base);
  f.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shadow", &Text::shadow)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset);
}

}  // namespace tl
