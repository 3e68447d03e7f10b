#pragma once
// Nearest-object queries over short arrays by linear scan. Comparisons are strict: of equal
// distances the first element wins, and an element exactly at the limit is not taken.
// Empty (destroyed) entries are skipped.
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Vec.h"

namespace game {

class Closer {
 public:
  // Nearest element nearer than maxDistance, or null.
  template <class T>
  static T* GetClosest(const std::vector<T*>& massive, tl::Vec3 point,
                       float maxDistance = tl::kMaxFloat) {
    return Nearest(massive, point, maxDistance);
  }

  // The same over components of any type, answering with the T on the chosen one's object.
  template <class T, class U>
  static T* GetClosest(const std::vector<U*>& massive, tl::Vec3 point,
                       float maxDistance = tl::kMaxFloat) {
    U* best = Nearest(massive, point, maxDistance);
    return best ? best->GetObject().template GetComponent<T>() : nullptr;
  }

  // Nearest point; `id` receives its index. The array must hold at least one point.
  static tl::Vec3 GetClosest(const std::vector<tl::Vec3>& massive, tl::Vec3 point, int& id);
  static tl::Vec3 GetClosest(const std::vector<tl::Vec3>& massive, tl::Vec3 point);

  // How many elements a k-nearest query keeps: its own type, so that a count is never taken
  // for a distance limit or the other way round.
  struct Count {
    explicit constexpr Count(int n) : value(n) {}
    int value;
  };

  // The `count` nearest elements, in no particular order.
  template <class T>
  static std::vector<T*> GetClosest(const std::vector<T*>& massive, tl::Vec3 point, Count count) {
    return KNearest(massive, point, count.value);
  }

  // The same over components of any type, each chosen one replaced by the T on its object; a
  // chosen element without a T keeps its slot, empty.
  template <class T, class U>
  static std::vector<T*> GetClosest(const std::vector<U*>& massive, tl::Vec3 point, Count count) {
    std::vector<T*> out;
    for (U* u : KNearest(massive, point, count.value))
      out.push_back(u->GetObject().template GetComponent<T>());
    return out;
  }

 private:
  template <class T>
  static T* Nearest(const std::vector<T*>& massive, tl::Vec3 point, float maxDistance) {
    T* best = nullptr;
    float bestDistance = tl::kMaxFloat;
    for (T* element : massive) {
      if (!element) continue;
      float d = tl::Vec3::Distance(element->GetTransform().Position(), point);
      if (d < bestDistance && d < maxDistance) {
        best = element;
        bestDistance = d;
      }
    }
    return best;
  }

  // Fills the first k slots in order, then each nearer element replaces the farthest kept.
  template <class T>
  static std::vector<T*> KNearest(const std::vector<T*>& massive, tl::Vec3 point, int count) {
    size_t k = std::min(massive.size(), count > 0 ? static_cast<size_t>(count) : size_t{0});
    std::vector<T*> result(k, nullptr);
    std::vector<float> distance(k, tl::kMaxFloat);
    size_t slot = 0;
    for (T* element : massive) {
      if (!element || k == 0) continue;
      float d = tl::Vec3::Distance(element->GetTransform().Position(), point);
      if (d < distance[slot]) {
        result[slot] = element;
        distance[slot] = d;
        slot = FarthestSlot(distance);
      }
    }
    std::erase(result, nullptr);
    return result;
  }

  // The first index holding the largest distance.
  static size_t FarthestSlot(const std::vector<float>& distance);
};

}  // namespace game
