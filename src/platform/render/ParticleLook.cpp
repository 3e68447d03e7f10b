/*
 * Registers the look's settings by name and member pointer in one chain on the given Fields
 * object; a setting left out of the chain is not registered here.
 */
#include "platform/render/ParticleLook.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void ParticleLook::Describe(Fields<ParticleLook>& f) {
  f.Field("mode", &ParticleLook::mode)
      .Field("blend", &ParticleLook::blend)
      .Field("texture", &ParticleLook::texture)
      .Field("texturePath", &ParticleLook::texturePath)
      .Field("aspect", &ParticleLook::aspect)
      .Field("lengthScale", &ParticleLook::lengthScale)
      .Field("speedScale", &ParticleLook::speedScale)
      .Field("order", &ParticleLook::order);
}

}  // namespace tl
