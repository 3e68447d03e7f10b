#pragma once
// How the data layer reads, writes, copies and compares one kind of field value.
// FieldTypeOf<T>() describes a C++ type once; field lists of every type refer to it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class SceneObject;

enum class FieldKind {
  Bool, Int, UInt, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color,
  Enum, ObjectRef, ComponentRef, Template, Asset, List, Pairs, Optional, Record
};

struct FieldType {
  FieldKind kind;
  std::type_index cppType;
  void (*copy)(void* dst, const void* src) = nullptr;
  // A new copy of a value, so that a change can be staged and applied whole or not at all.
  std::shared_ptr<void> (*clone)(const void* src) = nullptr;
  // Null for lists and records: ValuesEqual compares those member by member.
  bool (*equals)(const void* a, const void* b) = nullptr;

  // Enum: the value as int; names come from the registry.
  int (*getEnum)(const void*) = nullptr;
  void (*setEnum)(void*, int) = nullptr;

  // ObjectRef / ComponentRef.
  Object* (*getRef)(const void* field) = nullptr;
  // Points the reference at `target`; a component reference looks up its type on a scene
  // object, or takes a component of a fitting type. False when the target does not fit.
  bool (*setRef)(void* field, Object* target) = nullptr;

  // List; Pairs (a list of pairs of plain values) with `at` the second of a pair; Optional, a
  // list of at most one, written null when empty.
  const FieldType* element = nullptr;
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  void* (*at)(void*, size_t) = nullptr;
  const FieldType* first = nullptr;
  void* (*firstAt)(void*, size_t) = nullptr;

  // Asset: the asset type its loader is registered under.
  std::type_index assetType = typeid(void);
  void (*setAsset)(void* field, std::string path, std::shared_ptr<const void> asset) = nullptr;
};

template <class T>
const FieldType* FieldTypeOf();

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsPairs : std::false_type {};
template <class A, class B, class Al>
struct IsPairs<std::vector<std::pair<A, B>, Al>> : std::true_type {
  using First = A;
  using Second = B;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Value = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
void CopyValue(void* dst, const void* src) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}
template <class T>
std::shared_ptr<void> CloneValue(const void* src) {
  return std::make_shared<T>(*static_cast<const T*>(src));
}
template <class T>
bool EqualValues(const void* a, const void* b) {
  return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

// Out of line so that this header, included by every described type, needs no SceneObject.
SceneObject* SceneObjectOf(Object* o);
Component* AsComponent(Object* o);
// The first live component of the scene object `o` is or sits on that `fits` accepts.
Component* FindComponentOf(Object* o, bool (*fits)(Component*));
bool SetSceneObjectRef(void* field, Object* target);
Object* GetSceneObjectRef(const void* field);

template <class Target>
bool SetRefTo(void* field, Object* target) {
  if constexpr (std::is_same_v<Target, SceneObject>) {
    return SetSceneObjectRef(field, target);
  } else {
    auto& ref = *static_cast<Ref<Target>*>(field);
    if (!target) {
      ref.Reset();
      return true;
    }
    Target* t = nullptr;
    if (Component* c = AsComponent(target)) t = dynamic_cast<Target*>(c);
    if (!t) {
      auto fits = [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; };
      if (Component* c = FindComponentOf(target, fits)) t = dynamic_cast<Target*>(c);
    }
    ref = t;
    return t != nullptr;
  }
}

template <class Target>
Object* GetRefTarget(const void* field) {
  if constexpr (std::is_same_v<Target, SceneObject>) {
    return GetSceneObjectRef(field);
  } else {
    Target* t = static_cast<const Ref<Target>*>(field)->Get();
    if (!t) return nullptr;
    if constexpr (std::is_base_of_v<Object, Target>) return t;
    else return dynamic_cast<Object*>(t);
  }
}

template <class T>
FieldType MakeFieldType() {
  FieldType f{FieldKind::Record, typeid(T)};
  f.copy = &CopyValue<T>;
  f.clone = &CloneValue<T>;
  if constexpr ((IsPairs<T>::value || !IsVector<T>::value) && requires(const T& x) { x == x; })
    f.equals = &EqualValues<T>;
  if constexpr (std::is_same_v<T, bool>) f.kind = FieldKind::Bool;
  else if constexpr (std::is_same_v<T, int>) f.kind = FieldKind::Int;
  else if constexpr (std::is_same_v<T, uint32_t>) f.kind = FieldKind::UInt;
  else if constexpr (std::is_same_v<T, float>) f.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<T, double>) f.kind = FieldKind::Double;
  else if constexpr (std::is_same_v<T, std::string>) f.kind = FieldKind::String;
  else if constexpr (std::is_same_v<T, Vec2>) f.kind = FieldKind::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>) f.kind = FieldKind::Vec3;
  else if constexpr (std::is_same_v<T, Vec4>) f.kind = FieldKind::Vec4;
  else if constexpr (std::is_same_v<T, Quat>) f.kind = FieldKind::Quat;
  else if constexpr (std::is_same_v<T, Color>) f.kind = FieldKind::Color;
  else if constexpr (std::is_enum_v<T>) {
    f.kind = FieldKind::Enum;
    f.getEnum = [](const void* v) { return static_cast<int>(*static_cast<const T*>(v)); };
    f.setEnum = [](void* v, int i) { *static_cast<T*>(v) = static_cast<T>(i); };
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    f.kind = std::is_same_v<Target, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    f.getRef = &GetRefTarget<Target>;
    f.setRef = &SetRefTo<Target>;
  } else if constexpr (std::is_base_of_v<TemplateRef, T>) {
    f.kind = FieldKind::Template;
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
    using A = typename T::AssetType;
    f.kind = FieldKind::Asset;
    f.assetType = typeid(A);
    f.setAsset = [](void* field, std::string path, std::shared_ptr<const void> asset) {
      *static_cast<T*>(field) = T(std::move(path), std::static_pointer_cast<const A>(asset));
    };
  } else if constexpr (IsPairs<T>::value) {
    f.kind = FieldKind::Pairs;
    f.first = FieldTypeOf<typename IsPairs<T>::First>();
    f.element = FieldTypeOf<typename IsPairs<T>::Second>();
    f.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
    f.resize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
    f.firstAt = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i].first; };
    f.at = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i].second; };
  } else if constexpr (IsOptional<T>::value) {
    f.kind = FieldKind::Optional;
    f.element = FieldTypeOf<typename IsOptional<T>::Value>();
    f.size = [](const void* v) -> size_t { return static_cast<const T*>(v)->has_value(); };
    f.resize = [](void* v, size_t n) {
      auto& o = *static_cast<T*>(v);
      if (n == 0) o.reset();
      else if (!o) o.emplace();
    };
    f.at = [](void* v, size_t) -> void* { return &**static_cast<T*>(v); };
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    f.kind = FieldKind::List;
    f.element = FieldTypeOf<E>();
    f.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
    f.resize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
    f.at = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
  } else {
    static_assert(std::is_class_v<T>, "unsupported field type");
    f.kind = FieldKind::Record;  // a plain struct registered with its own field list
  }
  return f;
}

}  // namespace detail

bool ValuesEqual(const FieldType& type, const void* a, const void* b);

template <class T>
const FieldType* FieldTypeOf() {
  static const FieldType type = detail::MakeFieldType<T>();
  return &type;
}

}  // namespace tl
