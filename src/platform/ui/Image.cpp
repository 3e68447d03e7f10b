/*
 * Lists an image's fields by name, Graphic's shared ones first; `spriteHandle` is left out, as the
 * renderer fills it in at run time.
 */
#include "platform/ui/Image.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void Image::Describe(Fields<Image>& f) {
  auto base = f.AsBase<Graphic>();
  DescribeGraphic(base);
  f.Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise);
}

}  // namespace tl
