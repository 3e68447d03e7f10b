#pragma once
// Component lookups by type without a dynamic_cast per component and lookup: where the T part
// of a component sits is the same for every object of its class, so each lookup type keeps
// that offset per component class once one cast has found it. Scene objects live on the main
// thread; so do these tables.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace tl {

namespace component_cast {

// A small number per component class, handed out as classes are first attached.
int ClassSlot(const std::type_info& type);

inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kUnrelated = PTRDIFF_MAX;

// The component as a T, or null.
template <class T>
T* Cast(Component& c) {
  int slot = c.ClassSlot();
  if (slot < 0) return dynamic_cast<T*>(&c);
  static std::vector<std::ptrdiff_t> offsets;
  auto index = static_cast<size_t>(slot);
  if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
  std::ptrdiff_t offset = offsets[index];
  char* base = reinterpret_cast<char*>(&c);
  if (offset == kUnknown) {
    T* t = dynamic_cast<T*>(&c);
    offsets[index] = offset = t ? reinterpret_cast<char*>(t) - base : kUnrelated;
  }
  return offset == kUnrelated ? nullptr : reinterpret_cast<T*>(base + offset);
}

}  // namespace component_cast
}  // namespace tl
