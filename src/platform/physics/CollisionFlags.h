#pragma once
// Which parts of a character's capsule met something during its last move.
#include <cstdint>

namespace tl {

enum CollisionFlags : uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

}  // namespace tl
