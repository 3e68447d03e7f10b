#pragma once
// One description per type: its fields (name, type, place) and the methods data may call
// by name. Types list them once in `static void Describe(Fields<T>&)`.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/data/FieldType.h"

namespace tl {

class Component;

struct FieldInfo {
  std::string name;
  const FieldType* type;
  size_t offset;  // from the start of the registered type
  void* In(void* object) const { return static_cast<char*>(object) + offset; }
  const void* In(const void* object) const { return static_cast<const char*>(object) + offset; }
};

// What a data-bound call passes: nothing, or one value written as text in data.
struct MethodArgument {
  std::string text;
  bool given = false;
};

struct MethodInfo {
  std::string name;
  std::function<void(void* object, const MethodArgument& argument)> invoke;
  bool takesArgument = false;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> createComponent;
  // From a component of this type to the start of the registered type.
  void* (*fromComponent)(Component*) = nullptr;
  // A default instance, the reference for "differs from the default".
  std::shared_ptr<const void> prototype;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

// Builds a type's field list. `offset` places T inside the registered (most derived) type, so
// a base class describes its own fields once and derived types reuse that.
template <class T>
class Fields {
 public:
  Fields(TypeInfo& info, const T& prototype, size_t offset = 0)
      : info_(info), prototype_(prototype), offset_(offset) {}

  template <class Base>
  Fields<Base> AsBase() const {
    const Base& base = prototype_;
    auto delta = reinterpret_cast<const char*>(&base) - reinterpret_cast<const char*>(&prototype_);
    return Fields<Base>(info_, base, offset_ + static_cast<size_t>(delta));
  }

  template <class M, class C>
  Fields& Field(const char* name, M C::*member) {
    const auto* base = reinterpret_cast<const char*>(&prototype_);
    const auto* at = reinterpret_cast<const char*>(&(prototype_.*member));
    info_.fields.push_back({name, FieldTypeOf<M>(), offset_ + static_cast<size_t>(at - base)});
    return *this;
  }

  template <class C>
  Fields& Method(const char* name, void (C::*method)()) {
    size_t offset = offset_;
    info_.methods.push_back({name,
                             [method, offset](void* o, const MethodArgument&) {
                               (Self(o, offset)->*method)();
                             },
                             false});
    return *this;
  }
  template <class C, class A>
  Fields& Method(const char* name, void (C::*method)(A)) {
    size_t offset = offset_;
    info_.methods.push_back({name,
                             [method, offset](void* o, const MethodArgument& a) {
                               (Self(o, offset)->*method)(Parse<std::decay_t<A>>(a.text));
                             },
                             true});
    return *this;
  }

 private:
  template <class A>
  static A Parse(const std::string& text) {
    if constexpr (std::is_same_v<A, std::string>) return text;
    else if constexpr (std::is_same_v<A, bool>) return text == "true" || text == "1";
    else if constexpr (std::is_integral_v<A>) return static_cast<A>(std::atoll(text.c_str()));
    else return static_cast<A>(std::atof(text.c_str()));
  }

  static T* Self(void* registered, size_t offset) {
    return reinterpret_cast<T*>(static_cast<char*>(registered) + offset);
  }

  TypeInfo& info_;
  const T& prototype_;
  size_t offset_;
};

}  // namespace tl
