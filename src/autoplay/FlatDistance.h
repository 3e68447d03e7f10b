#pragma once
// Distance on the ground, heights ignored: how the bot judges reach and arrival.
#include "platform/math/Vec.h"

namespace game {

inline float FlatDistance(tl::Vec3 a, tl::Vec3 b) {
  return tl::Vec2{a.x - b.x, a.z - b.z}.Length();
}

}  // namespace game
