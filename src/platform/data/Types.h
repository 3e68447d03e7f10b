#pragma once
// The registry of described types. Each subsystem registers its types from one function, in a
// fixed order, before anything loads.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/data/TypeInfo.h"

namespace tl {

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  bool acceptsNumbers = true;  // data may write a listed value's number instead of its name
  const std::string* NameOf(int value) const;
  bool ValueOf(std::string_view name, int& out) const;
};

class Types {
 public:
  // A component type. A derived type lists its base's fields and methods in its own Describe,
  // through Fields::AsBase.
  template <class T>
  static TypeInfo& Component(const char* name) {
    if (TypeInfo* existing = FindMutable(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->isComponent = true;
    auto prototype = std::make_shared<T>();
    Describe(*info, *prototype);
    info->createComponent = [] { return std::unique_ptr<tl::Component>(new T()); };
    info->fromComponent = [](tl::Component* c) -> void* { return static_cast<T*>(c); };
    info->prototype = prototype;
    return Add(std::move(info));
  }

  // A plain record: a value type with a field list (save records, wave entries, curves).
  template <class T>
  static TypeInfo& Record(const char* name) {
    if (TypeInfo* existing = FindMutable(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    auto prototype = std::make_shared<T>();
    Describe(*info, *prototype);
    info->prototype = prototype;
    return Add(std::move(info));
  }

  // Designer formats refuse numbers: a name says what it means, a number only in the code.
  template <class E>
  static void Enum(const char* name, std::initializer_list<std::pair<const char*, E>> values,
                   bool acceptsNumbers = true) {
    EnumInfo info{name, {}, acceptsNumbers};
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
    AddEnum(typeid(E), std::move(info));
  }

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  template <class T>
  static const TypeInfo* Of() {
    return Find(typeid(T));
  }
  static const TypeInfo* Of(const tl::Component& component);
  static const EnumInfo* FindEnum(std::type_index type);
  static std::vector<const TypeInfo*> All();

 private:
  template <class T>
  static void Describe(TypeInfo& info, const T& prototype) {
    if constexpr (requires(Fields<T>& f) { T::Describe(f); }) {
      Fields<T> fields(info, prototype);
      T::Describe(fields);
    }
  }
  static TypeInfo* FindMutable(std::type_index type);
  static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  static void AddEnum(std::type_index type, EnumInfo info);
};

}  // namespace tl
