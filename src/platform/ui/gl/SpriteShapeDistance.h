#pragma once
// Signed distances in texture pixels from a point to the outline of a sprite shape: negative
// inside. Sprites are rendered from these, with one pixel of antialiasing at the outline.
#include "platform/math/Vec.h"

namespace tl {

struct SpriteShape;

float SpriteShapeDistance(const SpriteShape& shape, Vec2 p);

}  // namespace tl
