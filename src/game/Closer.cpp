/*
 * Linear scans over points and distances that back the templates in the header.
 */
#include "game/Closer.h"

namespace game {

tl::Vec3 Closer::GetClosest(const std::vector<tl::Vec3>& massive, tl::Vec3 point, int& id) {
  id = 0;
  float bestDistance = tl::kMaxFloat;
  for (size_t i = 0; i < massive.size(); ++i) {
    float d = tl::Vec3::Distance(massive[i], point);
    if (d < bestDistance) {
      id = static_cast<int>(i);
      bestDistance = d;
    }
  }
  // For an empty list the point itself comes back and id stays 0, which is then no valid index.
  return massive.empty() ? point : massive[static_cast<size_t>(id)];
}

tl::Vec3 Closer::GetClosest(const std::vector<tl::Vec3>& massive, tl::Vec3 point) {
  int id = 0;
  return GetClosest(massive, point, id);
}

// Unfilled slots hold kMaxFloat, so they are chosen first: {4, max, max} gives 1.
size_t Closer::FarthestSlot(const std::vector<float>& distance) {
  size_t slot = 0;
  for (size_t i = 1; i < distance.size(); ++i)
    if (distance[i] > distance[slot]) slot = i;
  return slot;
}

}  // namespace game
