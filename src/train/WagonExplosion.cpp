/*
 * Waits out the given delay in a routine, then sets off the enlarged particle blast and, if one is
 * set, the sound at the car.
 */
#include "train/WagonExplosion.h"

#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "presentation/Particles.h"
#include "presentation/SoundsManager.h"

namespace game {

void WagonExplosion::Describe(tl::Fields<WagonExplosion>& f) {
  f.Field("_explosionSound", &WagonExplosion::_explosionSound);
}

void WagonExplosion::Explode(float delay) { StartRoutine(ExplodeCoroutine(delay)); }

tl::Routine WagonExplosion::ExplodeCoroutine(float delay) {
  co_await tl::WaitSeconds(delay);
  // Read after the wait, so the blast appears where the car is by then.
  tl::Vec3 at = GetTransform().Position();
  if (Particles* particles = Particles::Instance.Get()) particles->GrenadeExplosion(at, kExplosionScale);
  if (_explosionSound) SoundsManager::Play(_explosionSound, at);
}

}  // namespace game
