/*
 * Drives the locomotive's particle effects from events of the mover and the train found among its
 * parents. The start of a move plays the horn steam and main smoke, each further move rescales the
 * piston steam, and braking stops the smoke.
 */
#include "train/Locomotive.h"

#include <algorithm>

#include "paths/PathMover.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/render/ParticleSystem.h"
#include "train/Train.h"

namespace game {

void Locomotive::Describe(tl::Fields<Locomotive>& f) {
  f.Field("_hornSteam", &Locomotive::_hornSteam)
      .Field("_mainSmoke", &Locomotive::_mainSmoke)
      .Field("_pistonSteam", &Locomotive::_pistonSteam);
}

void Locomotive::OnCreate() {
  _mover = GetObject().GetComponentInParent<PathMover>();
  _train = GetObject().GetComponentInParent<Train>();
  if (PathMover* mover = _mover.Get()) {
    _subscriptions += mover->OnMoveBegin.Subscribe(this, [this] {
      if (_hornSteam) _hornSteam->Play();
      if (_mainSmoke) _mainSmoke->Play();
    });
    _subscriptions += mover->OnMove.Subscribe(this, [this] { UpdatePistonSteam(); });
  }
  if (Train* train = _train.Get())
    _subscriptions += train->OnBrakingBegin.Subscribe(this, [this] {
      if (_mainSmoke) _mainSmoke->Stop();
    });
}

void Locomotive::UpdatePistonSteam() {
  PathMover* mover = _mover.Get();
  Train* train = _train.Get();
  if (!mover || !train || train->MaxSpeed() <= 0) return;
  // The final sprint goes up to twice MaxSpeed, so the ratio is capped and the steam stays at its
  // fullest. At half speed v is 0.5, which gives start speeds of 1.1 and 2.5, a size of 0.75 and a
  // rate of 22.5.
  float v = std::clamp(mover->MoveSpeed() / train->MaxSpeed(), 0.0f, 1.0f);
  for (const tl::Ref<tl::ParticleSystem>& ref : _pistonSteam) {
    tl::ParticleSystem* steam = ref.Get();
    if (!steam) continue;
    steam->startSpeed = {0.2f + 1.8f * v, 1 + 3 * v};
    steam->startSize = {0.5f + 0.5f * v, 0.5f + 0.5f * v};
    steam->emissionRate = 15 + 15 * v;
  }
}

}  // namespace game
