#pragma once
// Where an errand wants the autoplayer: a point to run to, or to stand at until it is done.
#include "platform/math/Vec.h"

namespace game {

struct ErrandGoal {
  tl::Vec3 point;
  bool stay = false;  // stand there rather than pass through
};

}  // namespace game
