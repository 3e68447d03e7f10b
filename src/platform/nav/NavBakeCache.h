#pragma once
// The tiles of the last few navmeshes baked, by exactly what they were baked from: a level that
// loads again (a retry, a replay, the same arena in another game) with the same geometry and
// settings takes copies of its tiles instead of baking them again. Any change to a vertex, a
// triangle, a surface or a setting misses and bakes anew.
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace tl {

struct NavBakedTile {
  int x = 0;
  int z = 0;
  std::vector<unsigned char> data;  // Detour tile data as the baker made it, before any use
  std::vector<std::string> errors;
};

class NavBakeCache {
 public:
  static constexpr size_t kCapacity = 4;

  // The one the scene bakes share, for the life of the process. Main thread only.
  static NavBakeCache& Shared();

  // The tiles baked from this input, or null; a hit becomes the most recent entry.
  const std::vector<NavBakedTile>* Find(const NavGeometry& geometry,
                                        const NavMeshSettings& settings);
  // Keeps them, dropping the least recently used entry beyond the capacity.
  void Store(const NavGeometry& geometry, const NavMeshSettings& settings,
             std::vector<NavBakedTile> tiles);
  size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    NavGeometry geometry;
    NavMeshSettings settings;
    std::vector<NavBakedTile> tiles;
  };
  std::vector<std::unique_ptr<Entry>> entries_;  // most recent first
};

}  // namespace tl
