#pragma once
// The locomotive's steam and smoke: a puff of the horn and the main smoke when the train sets
// off, piston steam that grows with the speed, and the smoke dying down once it brakes.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class ParticleSystem;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class PathMover;
class Train;

class Locomotive : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<Locomotive>& f);

  void OnCreate() override;

 private:
  void UpdatePistonSteam();

  tl::Ref<tl::ParticleSystem> _hornSteam;
  tl::Ref<tl::ParticleSystem> _mainSmoke;
  std::vector<tl::Ref<tl::ParticleSystem>> _pistonSteam;
  tl::Ref<PathMover> _mover;
  tl::Ref<Train> _train;
  tl::Connections _subscriptions;
};

}  // namespace game
