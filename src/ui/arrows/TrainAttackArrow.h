#pragma once
// During a train-attack wave, once few attackers are left, the arrow points at the nearest
// enemy off screen so the player can hunt down the last ones.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class BorderArrow;

class TrainAttackArrow : public tl::Behaviour {
 public:
  // The arrow waits until at most this many of the wave's enemies are left.
  static constexpr int kMostLeft = 9;
  static constexpr float kUpdateSeconds = 1;

  static void Describe(tl::Fields<TrainAttackArrow>& f);

  BorderArrow* Arrow() const { return _arrow.Get(); }
  bool Active() const { return _active; }

  void WhenEnabled() override;
  void WhenDisabled() override;
  void EveryFrame() override;

 private:
  void WaveStart();
  void WaveEnd();
  void EnemiesChanged();
  void UpdateTarget();

  tl::Ref<BorderArrow> _arrow;
  float _cooldown = 0;
  bool _active = false;
  tl::Connections _waveEvents;
  tl::Connection _enemiesChange;
};

}  // namespace game
