#pragma once
// How particles, trails and sprites look on screen. Drawing happens only with a window; the
// settings live with the components so that templates set them headless too.
#include <string>

namespace tl {

template <class T>
class Fields;

enum class EffectBlend { AlphaBlend, Additive };

// Textures the renderer generates, so effects need no image files: a soft glow, a hard disc,
// a solid square (debris, shells), a streak tapered at both ends (sparks), a four-pointed
// sparkle, a puffy smoke blob, a thin ring (shock waves) and a band soft across its width
// (trails).
enum class EffectTexture { Glow, Disc, Square, Spark, Star, Smoke, Ring, Band };

// Billboards face the camera; stretched ones lie along their screen motion, head first;
// horizontal ones lie flat on the ground facing up.
enum class ParticleRenderMode { Billboard, Stretched, Horizontal };

struct ParticleLook {
  ParticleRenderMode mode = ParticleRenderMode::Billboard;
  EffectBlend blend = EffectBlend::AlphaBlend;
  EffectTexture texture = EffectTexture::Glow;
  // A PNG under the resources folder, by path without extension; wins over `texture`.
  std::string texturePath;
  // Width over height of each quad.
  float aspect = 1;
  // Stretched: length as a multiple of the size, plus this much per unit of speed.
  float lengthScale = 1;
  float speedScale = 0;
  // Drawn over blended things of a lower order whatever their distance: fire over its smoke.
  int order = 0;
  static void Describe(Fields<ParticleLook>& f);
};

}  // namespace tl
