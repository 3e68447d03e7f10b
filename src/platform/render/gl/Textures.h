#pragma once
// Textures generated from a few numbers, so the art needs no image files for the basics.
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace tl {

class Texture;

namespace Textures {

// Shared 1x1 textures, the defaults of texture properties.
const std::shared_ptr<Texture>& White();
const std::shared_ptr<Texture>& Black();
// A lit sphere seen from the camera: soft key light from the upper left and a rim.
const std::shared_ptr<Texture>& DefaultMatcap();

std::shared_ptr<Texture> Solid(Color color);
std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
// White with alpha falling from `centreAlpha` in the middle to 0 at the rim: a blob shadow when
// tinted dark, a glow when tinted bright.
std::shared_ptr<Texture> RadialGradient(int size, float centreAlpha = 1.0f, float falloff = 1.5f);
// A white rounded rectangle with soft edges, for sliced UI panels and buttons.
std::shared_ptr<Texture> RoundedRect(int size, float cornerRadius);
std::shared_ptr<Texture> Circle(int size);
// Lighting of a matcap sphere from the light direction in view space.
std::shared_ptr<Texture> Matcap(int size, Vec3 lightInView, Color lit, Color shade, Color rim);

}  // namespace Textures
}  // namespace tl
