#pragma once
// The blast of one car when the train is destroyed; the train staggers them car by car.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/data/AssetRef.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class WagonExplosion : public tl::Behaviour {
 public:
  static constexpr float kExplosionScale = 3;

  static void Describe(tl::Fields<WagonExplosion>& f);

  void Explode(float delay);
  tl::Routine ExplodeCoroutine(float delay);

 private:
  tl::AssetRef<tl::AudioClip> _explosionSound;
};

}  // namespace game
