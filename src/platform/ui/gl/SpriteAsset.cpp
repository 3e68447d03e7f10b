/*
 * Pairs the members of the sprite description structs with the field names used in data files, by
 * chaining calls on the Fields object passed in. SpriteAsset contains an outline, a shadow and a
 * list of shapes, so its description relies on the other three.
 */
#include "platform/ui/gl/SpriteAsset.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void SpriteShape::Describe(Fields<SpriteShape>& f) {
  // One flat list serves all the kinds, and a kind reads just its own part: a Capsule uses from,
  // to and radius.
  f.Field("shape", &SpriteShape::shape)
      .Field("color", &SpriteShape::color)
      .Field("center", &SpriteShape::center)
      .Field("radius", &SpriteShape::radius)
      .Field("size", &SpriteShape::size)
      .Field("rotation", &SpriteShape::rotation)
      .Field("width", &SpriteShape::width)
      .Field("arcFrom", &SpriteShape::arcFrom)
      .Field("arcTo", &SpriteShape::arcTo)
      .Field("from", &SpriteShape::from)
      .Field("to", &SpriteShape::to)
      .Field("points", &SpriteShape::points)
      .Field("cut", &SpriteShape::cut);
}

void SpriteOutline::Describe(Fields<SpriteOutline>& f) {
  f.Field("width", &SpriteOutline::width).Field("color", &SpriteOutline::color);
}

void SpriteShadow::Describe(Fields<SpriteShadow>& f) {
  f.Field("color", &SpriteShadow::color)
      .Field("offset", &SpriteShadow::offset)
      .Field("blur", &SpriteShadow::blur);
}

void SpriteAsset::Describe(Fields<SpriteAsset>& f) {
  f.Field("size", &SpriteAsset::size)
      .Field("border", &SpriteAsset::border)
      .Field("pixelsPerUnit", &SpriteAsset::pixelsPerUnit)
      .Field("outline", &SpriteAsset::outline)
      .Field("shadow", &SpriteAsset::shadow)
      .Field("shapes", &SpriteAsset::shapes);
}

}  // namespace tl
