#pragma once
// Flags our baked polygons carry; query filters include or exclude them.

namespace tl {

inline constexpr unsigned short kNavPolyWalkable = 1;

}  // namespace tl
