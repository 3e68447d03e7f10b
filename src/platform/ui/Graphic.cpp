/*
 * Lists the fields that drawn elements share and works out their draw colour; `tint` is left out
 * of both.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tl {

void Graphic::DescribeGraphic(Fields<Graphic>& f) {
  f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
  return GetObject().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
  // Its own alpha 0.5 under a group alpha of 0.5 gives 0.25.
  return color.WithAlpha(color.a * CanvasGroup::AlphaAt(GetObject()));
}

}  // namespace tl
