/*
 * Describes a sprite's settings and lists it with the effects manager while it is enabled; the
 * drawing itself is done elsewhere.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeInfo.h"
#include "platform/render/ParticleSystemManager.h"

namespace tl {

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
  f.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("size", &SpriteRenderer::size)
      .Field("pivot", &SpriteRenderer::pivot)
      .Field("facing", &SpriteRenderer::facing)
      .Field("blend", &SpriteRenderer::blend);
}

void SpriteRenderer::WhenEnabled() { ParticleSystemManager::Of(Engine::Current()).Register(*this); }

void SpriteRenderer::WhenDisabled() {
  // Find is used instead of Of, so disabling a sprite while the engine shuts down does not install
  // a new manager.
  if (ParticleSystemManager* manager = ParticleSystemManager::Find()) manager->Unregister(*this);
}

}  // namespace tl
