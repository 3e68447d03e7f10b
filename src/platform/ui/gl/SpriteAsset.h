#pragma once
// A sprite drawn from shapes, as designers write it under "Sprites/" (docs/sprites.md):
//   {"size": [128, 128], "border": [48, 48, 48, 48],
//    "shadow": {"color": "#00000040", "offset": [0, -6], "blur": 8},
//    "shapes": [{"shape": "RoundedRect", "center": [64, 66], "size": [112, 108], "radius": 40}]}
// Coordinates are texture pixels from the bottom-left corner, y up. Shapes paint in order; the
// outline and the shadow follow the outline of all of them together.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;

enum class SpriteShapeKind { Circle, Ring, RoundedRect, Triangle, Polygon, Capsule };

struct SpriteShape {
  SpriteShapeKind shape = SpriteShapeKind::Circle;
  Color color = Color::White();
  Vec2 center;         // Circle, Ring, RoundedRect
  float radius = 0;    // Circle, Ring: the radius; RoundedRect: corners; Capsule: half its
                       // thickness; Triangle, Polygon: rounds the corners, growing the shape
  Vec2 size;           // RoundedRect
  float rotation = 0;  // RoundedRect, degrees anticlockwise
  float width = 4;     // Ring: its thickness
  float arcFrom = 0;   // Ring: degrees anticlockwise from +x; a partial arc has round ends
  float arcTo = 360;
  Vec2 from, to;             // Capsule: the ends of its middle line
  std::vector<Vec2> points;  // Triangle (three), Polygon (any simple polygon)
  bool cut = false;          // removes what the shapes before it painted instead of painting
  static void Describe(Fields<SpriteShape>& f);
};

struct SpriteOutline {
  float width = 0;
  Color color = Color::Black();
  static void Describe(Fields<SpriteOutline>& f);
};

struct SpriteShadow {
  Color color = Color::Clear();
  Vec2 offset;
  float blur = 0;  // pixels over which it fades out
  static void Describe(Fields<SpriteShadow>& f);
};

struct SpriteAsset {
  Vec2 size{64, 64};
  // Nine-slice borders in texture pixels: left, bottom, right, top.
  Vec4 border;
  // Texture pixels per canvas unit: 2 draws a sprite authored at twice the reference size.
  float pixelsPerUnit = 1;
  SpriteOutline outline;
  SpriteShadow shadow;
  std::vector<SpriteShape> shapes;
  static void Describe(Fields<SpriteAsset>& f);
};

}  // namespace tl
