#pragma once
// Keeps enemies off the train: the navmesh runs on under the track, so nothing else stops an
// enemy walking through a standing car or a car rolling over one. Late in every frame an enemy
// whose body overlaps a car is moved out by its shortest way, beside the car or off its end.
// The hero's capsule meets the cars as solids, but a car rolling into him would only push him
// along the track ahead of it: each step of the train slides him off its end towards the
// nearer side, as a cowcatcher does, and out by the shortest way where a car's side reaches him.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class BoxCollider;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Enemy;
class Train;

class TrainFootprint : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<TrainFootprint>& f);

  void OnCreate() override;
  void OnStart() override;
  void LateInFrame() override;

  // Where a body of `radius` at `position` stands once kept clear of the car; `position` itself
  // when it does not overlap it.
  tl::Vec3 KeptClear(const tl::BoxCollider& car, tl::Vec3 position, float radius) const;
  // How a rolling car moves a body of `radius` at `position` this step: `out` of its side, or
  // off its end with as far again `aside` towards the nearer side; zero when it does not reach.
  struct Shoved {
    tl::Vec3 out, aside;
  };
  static Shoved Shove(const tl::BoxCollider& car, tl::Vec3 position, float radius);

 private:
  // A car of this frame with the flat distance from its centre beyond which no body reaches it.
  struct Car {
    const tl::BoxCollider* box;
    tl::Vec3 centre;
    float reach;
  };
  // Most of a crowd is far from the train: only an enemy within some car's reach is looked at.
  bool NearACar(tl::Vec3 position) const;
  void GatherCars(const Train& train);
  void KeepClear(Enemy& enemy) const;
  void ShoveHero();

  float _clearance = 0.1f;  // metres kept between a car's side and an enemy's body
  tl::Ref<Train> _train;
  std::vector<Car> _cars;
  tl::Connection _trainMoved;
};

}  // namespace game
