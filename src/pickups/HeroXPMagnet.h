#pragma once
// The hero's pickup sphere: whatever magnet-pickable item it touches is collected; rail
// pieces are offered to his inventory instead.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tl {
class SphereCollider;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class HeroXPMagnet : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<HeroXPMagnet>& f);

  // The magnet perk's entry: the sphere grows by `value` world units of radius.
  void AddRadius(float value);
  float Radius() const;

  void OnCreate() override;
  void WhenTriggerEnter(tl::Collider& other) override;

 private:
  tl::Ref<tl::SphereCollider> _collider;
};

}  // namespace game
