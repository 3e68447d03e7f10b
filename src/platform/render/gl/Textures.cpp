/*
 * Draws small procedural textures on the CPU. Most makers hand Generate a colour function, which
 * it samples at each pixel centre into a bitmap that becomes a Texture. The shared defaults are
 * built on first use and then live until the program ends, so a change made through one is seen by
 * every user.
 */
#include "platform/render/gl/Textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/MathUtil.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Texture.h"

namespace tl::Textures {
namespace {

// Fills a square bitmap from a function of the pixel centre in [-1, 1], y up.
std::shared_ptr<Texture> Generate(int size, std::string name,
                                  const std::function<Color(float, float)>& colourAt) {
  size = std::max(size, 1);
  Bitmap bitmap(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // With size 4 the first pixel has u = -0.75 and v = 0.75; v is flipped because bitmap rows
      // run downwards.
      float u = (x + 0.5f) / size * 2 - 1, v = 1 - (y + 0.5f) / size * 2;
      bitmap.Set(x, y, Rgba8::From(colourAt(u, v)));
    }
  return Texture::FromBitmap(bitmap, std::move(name));
}

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
// Keeps the alpha of `a`, so adding a rim light does not change opacity.
Color Added(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a}; }

}  // namespace

const std::shared_ptr<Texture>& White() {
  static const std::shared_ptr<Texture> texture = Solid(Color::White());
  return texture;
}

const std::shared_ptr<Texture>& Black() {
  static const std::shared_ptr<Texture> texture = Solid(Color::Black());
  return texture;
}

const std::shared_ptr<Texture>& DefaultMatcap() {
  static const std::shared_ptr<Texture> texture =
      Matcap(128, Vec3{-0.45f, 0.65f, -0.6f}, Color{1.0f, 0.98f, 0.94f}, Color{0.58f, 0.6f, 0.72f},
             Color{0.25f, 0.25f, 0.3f});
  return texture;
}

std::shared_ptr<Texture> Solid(Color color) {
  return Texture::FromBitmap(Bitmap(1, 1, Rgba8::From(color)), "Solid");
}

std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b) {
  cells = std::max(cells, 1);
  auto texture = Generate(size, "Checker", [&](float u, float v) {
    // With 2 cells, u = -0.75 falls in cell 0 and u = 0.25 in cell 1; an even sum of the cell
    // indices picks `a`.
    int cx = static_cast<int>((u + 1) * 0.5f * cells),
        cy = static_cast<int>((v + 1) * 0.5f * cells);
    return (cx + cy) % 2 == 0 ? a : b;
  });
  texture->SetFilter(TextureFilter::Nearest);
  return texture;
}

std::shared_ptr<Texture> RadialGradient(int size, float centreAlpha, float falloff) {
  return Generate(size, "RadialGradient", [&](float u, float v) {
    // Clamped because corners lie further than 1 from the centre, and pow needs a base that is not
    // negative.
    float d = Clamp01(std::sqrt(u * u + v * v));
    return Color::White().WithAlpha(centreAlpha * std::pow(1 - d, falloff));
  });
}

std::shared_ptr<Texture> RoundedRect(int size, float cornerRadius) {
  float r = Clamp(cornerRadius, 0.0f, 1.0f), edge = 2.0f / std::max(size, 1);
  return Generate(size, "RoundedRect", [&](float u, float v) {
    // Distance past the inner box, whose corners are the arc centres. With r = 0.25 the point
    // (0.95, 0.95) is 0.2 past on both axes, about 0.033 outside the arc; at size 64 the edge is
    // 0.031, so its alpha is 0.
    float qx = std::max(std::fabs(u) - (1 - r), 0.0f), qy = std::max(std::fabs(v) - (1 - r), 0.0f);
    float outside = std::sqrt(qx * qx + qy * qy) - r;
    return Color::White().WithAlpha(1 - SmoothStep(-edge, edge, outside));
  });
}

// A radius of 1 shrinks the inner box to a point, leaving the distance from the centre.
std::shared_ptr<Texture> Circle(int size) { return RoundedRect(size, 1.0f); }

std::shared_ptr<Texture> Matcap(int size, Vec3 lightInView, Color lit, Color shade, Color rim) {
  Vec3 l = lightInView.Normalized();
  return Generate(size, "Matcap", [&](float u, float v) {
    // Capped so that pixels outside the disc do not take the root of a negative number.
    float d2 = std::min(u * u + v * v, 1.0f);
    // The sphere faces the camera, which looks along +Z in view space.
    Vec3 n{u, v, -std::sqrt(1 - d2)};
    float ramp = SmoothStep(0.0f, 0.25f, Vec3::Dot(n, l));
    // The rim grows towards the silhouette and fades out below the middle, reaching zero at v =
    // -0.2.
    float rimAmount = SmoothStep(0.55f, 0.95f, std::sqrt(d2)) * SmoothStep(-0.2f, 0.4f, v);
    return Added(Color::Lerp(shade, lit, ramp), Scaled(rim, rimAmount));
  });
}

}  // namespace tl::Textures
