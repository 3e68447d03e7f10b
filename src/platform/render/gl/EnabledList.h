#pragma once
// The enabled components of one kind, for the systems that walk them every frame. A component
// joins when enabled and leaves when disabled or destroyed, so no entry dangles; it leaves by
// trading places with the last entry, which keeps removal constant time. `Index` names the
// component's own slot number (-1 while it is out of the list).
#include <cstddef>
#include <vector>

namespace tl {

template <class T, int T::*Index>
struct EnabledList {
  static std::vector<T*>& All() {
    static std::vector<T*> all;
    return all;
  }
  static void Join(T& item) {
    if (item.*Index >= 0) return;
    item.*Index = static_cast<int>(All().size());
    All().push_back(&item);
  }
  static void Leave(T& item) {
    if (item.*Index < 0) return;
    auto& all = All();
    T* last = all.back();
    all[static_cast<size_t>(item.*Index)] = last;
    last->*Index = item.*Index;
    all.pop_back();
    item.*Index = -1;
  }
};

}  // namespace tl
