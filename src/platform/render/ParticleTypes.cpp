/*
 * Registers the effect enums, records and components with the type registry under fixed names.
 * RegisterEffectTypes is the entry point and goes from the small parts to the whole: enums, then
 * the records that use them, then the components that hold both. Each name is written out by hand
 * beside its C++ type or value.
 */
#include "platform/render/ParticleTypes.h"

#include "platform/data/Types.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tl {
namespace {

// An enumerator added to one of these enums has no registered name until it is listed here too.
// ParticleStop is left out because it is only an argument to Stop and not a described field.
void RegisterEnums() {
  Types::Enum<EffectBlend>("EffectBlend", {{"AlphaBlend", EffectBlend::AlphaBlend},
                                           {"Additive", EffectBlend::Additive}});
  Types::Enum<EffectTexture>("EffectTexture", {{"Glow", EffectTexture::Glow},
                                               {"Disc", EffectTexture::Disc},
                                               {"Square", EffectTexture::Square},
                                               {"Spark", EffectTexture::Spark},
                                               {"Star", EffectTexture::Star},
                                               {"Smoke", EffectTexture::Smoke},
                                               {"Ring", EffectTexture::Ring},
                                               {"Band", EffectTexture::Band}});
  Types::Enum<ParticleRenderMode>("ParticleRenderMode",
                                  {{"Billboard", ParticleRenderMode::Billboard},
                                   {"Stretched", ParticleRenderMode::Stretched},
                                   {"Horizontal", ParticleRenderMode::Horizontal}});
  Types::Enum<EmitterShape>("EmitterShape", {{"Sphere", EmitterShape::Sphere},
                                             {"Hemisphere", EmitterShape::Hemisphere},
                                             {"Cone", EmitterShape::Cone},
                                             {"Box", EmitterShape::Box}});
  Types::Enum<ParticleSpace>("ParticleSpace",
                             {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
  Types::Enum<SpriteFacing>("SpriteFacing",
                            {{"Flat", SpriteFacing::Flat}, {"Billboard", SpriteFacing::Billboard}});
}

}  // namespace

void RegisterEffectTypes() {
  RegisterEnums();
  // These records are the building blocks of ParticleSystem's described fields, such as its start
  // ranges, bursts, shape and look, so they are registered ahead of it. A new record type used in
  // a described field belongs in this group.
  Types::Record<ParticleRange>("ParticleRange");
  Types::Record<ParticleCurveKey>("ParticleCurveKey");
  Types::Record<ParticleColorKey>("ParticleColorKey");
  Types::Record<ParticleBurst>("ParticleBurst");
  Types::Record<ParticleShape>("ParticleShape");
  Types::Record<ParticleCollision>("ParticleCollision");
  Types::Record<ParticleLook>("ParticleLook");
  Types::Component<ParticleSystem>("ParticleSystem");
  Types::Component<TrailRenderer>("TrailRenderer");
  Types::Component<SpriteRenderer>("SpriteRenderer");
}

}  // namespace tl
