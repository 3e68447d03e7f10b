#pragma once
// The generated textures of particles and trails: white, shaped by alpha, so that vertex
// colours tint them. Made once per process; each context uploads its own copy.
#include <memory>

#include "platform/render/ParticleLook.h"

namespace tl {

class Texture;

namespace ParticleDrawTextures {

const std::shared_ptr<const Texture>& Of(EffectTexture texture);

}  // namespace ParticleDrawTextures
}  // namespace tl
