/*
 * Numbers component classes from 0 in the order they are first asked for; repeated calls return
 * the same number.
 */
#include "platform/core/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace tl::component_cast {

int ClassSlot(const std::type_info& type) {
  static std::unordered_map<std::type_index, int> slots;
  auto [it, added] = slots.try_emplace(type, static_cast<int>(slots.size()));
  return it->second;
}

}  // namespace tl::component_cast
