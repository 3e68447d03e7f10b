#pragma once
// What the railroad needs of the train: how far along the path it may roll. The train
// implements it; a level without a train leaves the railroad's reference empty.

namespace game {

class IRailroadTrain {
 public:
  virtual ~IRailroadTrain() = default;
  virtual void SetMaxDistance(float distance) = 0;
};

}  // namespace game
