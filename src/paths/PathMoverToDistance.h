#pragma once
// A path mover that travels to a requested distance, either way, and stops exactly there.
#include "paths/PathMover.h"

namespace game {

class PathMoverToDistance : public PathMover {
 public:
  static void Describe(tl::Fields<PathMoverToDistance>& f);

  void MoveToDistance(float distance);

  tl::Event<> OnDestination;

 protected:
  void Move(float deltaTime) override;

 private:
  float _targetDistance = 0;
  int _direction = 0;
};

}  // namespace game
