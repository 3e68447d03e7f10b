/*
 * Draws small white textures from formulas. Each shape function maps a point of the square [-1, 1]
 * to an alpha, Generate samples it at the pixel centres and clamps the result, and Make pairs an
 * EffectTexture with its function. Of is the way in: it makes a texture on first request and hands
 * out the same one afterwards.
 */
#include "platform/render/gl/ParticleDrawTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/math/MathUtil.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Texture.h"

namespace tl::ParticleDrawTextures {
namespace {

constexpr int kSize = 64;

// Alpha from the pixel centre in [-1, 1], y up (v = 1 is the top of the texture).
std::shared_ptr<const Texture> Generate(const char* name,
                                        const std::function<float(float, float)>& alphaAt) {
  Bitmap bitmap(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Half a pixel is added to hit the centres: column 0 gives u = -0.984 and column 63 gives
      // 0.984. Row 0 gives v = 0.984, the top.
      float u = (x + 0.5f) / kSize * 2 - 1, v = 1 - (y + 0.5f) / kSize * 2;
      bitmap.Set(x, y, Rgba8::From(Color::White().WithAlpha(Clamp01(alphaAt(u, v)))));
    }
  std::shared_ptr<Texture> texture = Texture::FromBitmap(bitmap, name);
  texture->SetFilter(TextureFilter::Mipmapped);
  return texture;
}

// A repeatable value from 0 to 1 for a lattice point. The arithmetic is unsigned, so overflow
// wraps and negative coordinates are well defined.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float ValueNoise(float x, float y) {
  // A cast alone would round towards zero; floor puts -0.3 in cell -1 with a fraction of 0.7, so
  // cells left of zero join up.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  // Eases the fraction so that the slope is zero at lattice points, which hides creases between
  // cells.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float top = LerpUnclamped(Hash(ix, iy), Hash(ix + 1, iy), fx);
  float bottom = LerpUnclamped(Hash(ix, iy + 1), Hash(ix + 1, iy + 1), fx);
  return LerpUnclamped(top, bottom, fy);
}

float Distance(float u, float v) { return std::sqrt(u * u + v * v); }

float Glow(float u, float v) {
  float d = Clamp01(Distance(u, v));
  return std::pow(1 - d, 2.2f);
}

// Opaque up to 0.9 of the radius and gone by 0.98, so the soft edge ends inside the texture.
float Disc(float u, float v) { return 1 - SmoothStep(0.9f, 0.98f, Distance(u, v)); }

float Square(float u, float v) {
  float edge = std::max(std::fabs(u), std::fabs(v));
  return 1 - SmoothStep(0.88f, 0.97f, edge);
}

// Widest and brightest near the head (top), thinning to nothing at the tail.
float Spark(float u, float v) {
  float along = (v + 1) * 0.5f;
  // Half the width at this height: 0.12 at the tail and 0.72 at the head. It stays above zero, as
  // the division below needs.
  float width = 0.12f + 0.6f * along;
  float across = Clamp01(1 - std::fabs(u) / width);
  float head = 1 - SmoothStep(0.9f, 1.0f, along);
  return std::pow(across, 1.5f) * std::pow(along, 0.6f) * head;
}

float Star(float u, float v) {
  float d = Distance(u, v);
  float core = std::pow(Clamp01(1 - d * 2.2f), 2.0f);
  auto ray = [](float a, float b) {
    // Long in b and thin in a, reaching zero at |a| = 0.1. Calling it with the arguments swapped
    // gives the other arm of the cross.
    return std::pow(Clamp01(1 - std::fabs(b)), 2.0f) * Clamp01(1 - std::fabs(a) * 10);
  };
  // The sum reaches 3 in the middle; Generate clamps it to 1.
  return core + ray(u, v) + ray(v, u);
}

float Smoke(float u, float v) {
  float d = Distance(u, v);
  // The weights add up to 1, so the noise stays between 0 and 1 and moves the edge of the puff by
  // at most 0.225 either way.
  float noise = ValueNoise(u * 3 + 7, v * 3 + 3) * 0.65f + ValueNoise(u * 7, v * 7) * 0.35f;
  float body = 1 - SmoothStep(0.35f, 1.0f, d + (noise - 0.5f) * 0.45f);
  return body * (0.75f + 0.25f * noise);
}

float Ring(float u, float v) {
  float d = Distance(u, v);
  // A bell curve around radius 0.82: alpha is 1 there and about 0.37 at a distance of 0.09.
  float x = (d - 0.82f) / 0.09f;
  return std::exp(-x * x);
}

// Leaves u out, so the band is even along its length and fades towards both sides.
float Band(float, float v) { return 1 - SmoothStep(0.45f, 1.0f, std::fabs(v)); }

std::shared_ptr<const Texture> Make(EffectTexture texture) {
  switch (texture) {
    case EffectTexture::Glow:
      return Generate("ParticleGlow", Glow);
    case EffectTexture::Disc:
      return Generate("ParticleDisc", Disc);
    case EffectTexture::Square:
      return Generate("ParticleSquare", Square);
    case EffectTexture::Spark:
      return Generate("ParticleSpark", Spark);
    case EffectTexture::Star:
      return Generate("ParticleStar", Star);
    case EffectTexture::Smoke:
      return Generate("ParticleSmoke", Smoke);
    case EffectTexture::Ring:
      return Generate("ParticleRing", Ring);
    case EffectTexture::Band:
      return Generate("ParticleBand", Band);
  }
  return Generate("ParticleGlow", Glow);
}

}  // namespace

const std::shared_ptr<const Texture>& Of(EffectTexture texture) {
  // Needs a slot for each EffectTexture. The array never grows and a filled slot is not replaced,
  // so returned references stay valid.
  static std::array<std::shared_ptr<const Texture>, 8> made;
  auto index = static_cast<size_t>(texture);
  // A value outside the array shares the texture of value 0.
  if (index >= made.size()) index = 0;
  if (!made[index]) made[index] = Make(static_cast<EffectTexture>(index));
  return made[index];
}

}  // namespace tl::ParticleDrawTextures
