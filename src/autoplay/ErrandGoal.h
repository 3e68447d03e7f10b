#pragma once
// Where an errand wants the autoplayer: a point to run to, or to stand at until it is done.
#include "platform/math/Vec.h"

namespace game {

struct ErrandGoal {
  tl::Vec3 point;
  bool stay = false;  // stand there rather than pass through
  // Beyond the train's warning distance, though within the distance at which it wears down:
  // worth the warning only when nothing nearer is left to do.
  bool farFromTrain = false;
};

}  // namespace game
