/*
 * Finds baked tiles by comparing the whole input and keeps the entries in order of last use. Find
 * moves a hit to the front; Store puts a new entry there and cuts off the tail.
 */
#include "platform/nav/NavBakeCache.h"

#include <algorithm>
#include <cstring>

namespace tl {
namespace {

// Bit for bit: a sign of zero or a NaN counts as a change, never as the same input.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  // memcmp must not get the null pointer an empty vector may hold. T should have no padding, whose
  // bytes could differ between equal values.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameInput(const NavGeometry& a, const NavGeometry& b) {
  return SameBits(a.Vertices(), b.Vertices()) && SameBits(a.Indices(), b.Indices()) &&
         SameBits(a.Surfaces(), b.Surfaces());
}

}  // namespace

NavBakeCache& NavBakeCache::Shared() {
  static NavBakeCache cache;
  return cache;
}

const std::vector<NavBakedTile>* NavBakeCache::Find(const NavGeometry& geometry,
                                                    const NavMeshSettings& settings) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->settings == settings && SameInput(e->geometry, geometry);
  });
  if (it == entries_.end()) return nullptr;
  // With A, B, C, D stored, a hit on C leaves C, A, B, D. Only the owning pointers move, so the
  // tiles stay in place until their entry is dropped.
  std::rotate(entries_.begin(), it, it + 1);
  return &entries_.front()->tiles;
}

void NavBakeCache::Store(const NavGeometry& geometry, const NavMeshSettings& settings,
                         std::vector<NavBakedTile> tiles) {
  entries_.insert(entries_.begin(),
                  std::make_unique<Entry>(Entry{geometry, settings, std::move(tiles)}));
  if (entries_.size() > kCapacity) entries_.resize(kCapacity);
}

}  // namespace tl
