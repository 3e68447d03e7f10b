#pragma once
// Names an agent of a NavCrowd; an id of a removed agent never names a later one.
#include <cstdint>

namespace tl {

struct NavAgentId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 is never used, so a default id names nothing

  explicit operator bool() const { return generation != 0; }
  bool operator==(const NavAgentId&) const = default;
};

}  // namespace tl
