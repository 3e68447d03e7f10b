#pragma once
// A level control that keeps waves coming: it starts the wave manager's next wave as soon as
// the current one has spawned all its enemies, or earlier once only its last enemy is left,
// until the level has seen `_waveStarts` wave starts (the manager's own first start and any
// others included). The waves level of the tutorials counts on it.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class WaveChain : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<WaveChain>& f);

  int WaveStarts() const { return _started; }
  // The wave starts the level will see in all.
  int PlannedWaveStarts() const { return _waveStarts; }

  // Must start before the wave manager to see its first start: the level places it ahead.
  void OnStart() override;

 private:
  void StartNextIfDue();

  int _waveStarts = 5;
  int _started = 0;
  tl::Connection _waveChange, _spawn, _enemiesChange;
};

}  // namespace game
