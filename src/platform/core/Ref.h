#pragma once
// A reference that reads as empty once its target is destroyed. Anything that holds
// another scene object or component holds it through a Ref.
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace tl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = LifeOf(target);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  static std::shared_ptr<LifeToken> LifeOf(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target->Life();
    } else {
      // Interfaces are implemented by components; reach the object behind them.
      auto* object = dynamic_cast<const Object*>(target);
      return object ? object->Life() : nullptr;
    }
  }

  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace tl
