#pragma once
// A collectable: it pops out with a hop, lies on the ground with its collider on, and once
// picked flies to the hero in an arc. The gain is booked when the flight starts, the feedback
// plays when it arrives. On a won level everything still lying about flies to the hero.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"

namespace tl {
class Collider;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class DropItem : public tl::Behaviour {
 public:
  enum class Phase { Popping, Lying, Flying, Taken };

  static constexpr float kPopScaleSeconds = 0.3f;
  static constexpr float kHopHeight = 2.0f;
  static constexpr float kHopSeconds = 0.5f;
  static constexpr float kScatter = 2.0f;
  // Higher than this above the hero (on the train's roof) it cannot be walked to.
  static constexpr float kOutOfReachHeight = 2.0f;
  static constexpr float kMagnetFlightSeconds = 0.3f;
  static constexpr float kSweepSpeed = 50.0f;
  static constexpr float kEffectLifetime = 2.0f;

  static void Describe(tl::Fields<DropItem>& f);

  // Pops out of the spot it stands on, landing scattered around it shifted by `offset`.
  void Drop(tl::Vec3 offset);
  // The magnet's entry: a short flight to the hero. Only an item lying on the ground reacts.
  virtual void Pickup();
  Phase CurrentPhase() const { return _phase; }

  void OnCreate() override;
  void WhenDestroyed() override;

 protected:
  // The gain, booked as the flight starts.
  virtual void OnPickup() = 0;
  // The feedback, played as the item arrives.
  virtual void OnTake() = 0;

 private:
  void OnDrop();
  void Pickup(float time);
  void Fly(float t);
  void Take();
  void Game_OnLevelFinish();
  void SetColliderEnabled(bool enabled);
  void SpawnTakeEffect(tl::Vec3 at);
  tl::Vec3 HeroPosition() const;

  tl::TemplateRef _takeEffect;
  tl::Ref<tl::Collider> _collider;
  tl::Vec3 _startPosition;
  mutable tl::Vec3 _lastHeroPosition;
  Phase _phase = Phase::Lying;
  tl::Connection _levelFinish;
};

}  // namespace game
