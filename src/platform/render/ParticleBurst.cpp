/*
 * Registers the burst's four fields by name and member pointer, chained on the given Fields
 * object.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void ParticleBurst::Describe(Fields<ParticleBurst>& f) {
  f.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
}

}  // namespace tl
