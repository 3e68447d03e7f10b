#pragma once
// Where a sprite's quad goes for one camera. Every sprite shares one unit quad, so sprites of
// one texture draw as one instanced batch.
#include <memory>

#include "platform/math/Mat4.h"

namespace tl {

class Mesh;
class SpriteRenderer;
struct ViewBasis;

namespace SpriteDraw {

// A 1x1 quad centred on the origin in the XY plane, its face towards -Z.
const std::shared_ptr<const Mesh>& UnitQuad();
// Places the unit quad: size, pivot and the object's scale, flips mirrored in place, turned like
// the object or facing the camera.
Mat4 ModelOf(const SpriteRenderer& sprite, const ViewBasis& view);

}  // namespace SpriteDraw
}  // namespace tl
