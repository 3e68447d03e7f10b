/*
 * Sums the straight distances between successive corners; fewer than two give 0.
 */
#include "platform/nav/NavQueryResults.h"

namespace tl {

float NavPath::Length() const {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace tl
