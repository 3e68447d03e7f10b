#pragma once
// One description per type: its fields (name, type, place) and the methods data may call
// by name. Types list them once in `static void Describe(Fields<T>&)`.
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/data/FieldType.h"
#include "platform/data/RecordCheck.h"

namespace tl {

class Component;

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  size_t offset = 0;  // from the start of the registered type
  // Hints checked as data is read, and listed in docs/components.md. A number outside the
  // range is reported and the field keeps what it held.
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minExcluded = false;  // "above min" rather than "from min"
  bool required = false;     // data that leaves it out is reported
  bool dropsBad = false;     // a list leaves out entries of the wrong kind
  bool keyed = false;        // a list of pairs written {"first": second, ...}
  int decimals = -1;         // a number written rounded to this many decimals
  // A member whose kind depends on another: read, written and required only while the
  // enumeration field `selector` (an index into the type's fields) holds one of `selectedBy`.
  // Several fields may then share a name, one for each kind.
  int selector = -1;
  std::vector<int> selectedBy;
  bool HasRange() const {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return min > -kInf || max < kInf;
  }
  void* In(void* object) const { return static_cast<char*>(object) + offset; }
  const void* In(const void* object) const { return static_cast<const char*>(object) + offset; }
};

// What a data-bound call passes: its arguments, each a value written as text in data. Those left
// out read as their type's zero ("", false, 0), as a call from data without one always did.
using MethodArguments = std::vector<std::string>;

struct MethodInfo {
  std::string name;
  // False, and nothing called, when there are more arguments than parameters or one does not
  // read as its parameter's type (an int beyond the int range, "maybe" for a bool).
  std::function<bool(void* object, const MethodArguments& arguments)> invoke;
  size_t arity = 0;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  std::vector<FieldInfo> fields;
  std::vector<std::string> ignored;  // members data may write and the reader passes over
  std::vector<MethodInfo> methods;
  // Rules between fields, run once the fields of one object are read (a transition naming a
  // state that exists, a clip length that covers its keys).
  std::function<void(void* object, RecordCheck& check)> check;
  std::function<std::unique_ptr<Component>()> createComponent;
  // From a component of this type to the start of the registered type.
  void* (*fromComponent)(Component*) = nullptr;
  // A default instance, the reference for "differs from the default".
  std::shared_ptr<const void> prototype;

  const FieldInfo* FindField(std::string_view fieldName) const;
  // Whether `field` belongs to `object` as its selector stands; the field of that name that does.
  bool Applies(const FieldInfo& field, const void* object) const;
  const FieldInfo* FieldFor(std::string_view fieldName, const void* object) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

namespace detail {
// One argument as its parameter's type; false when the text does not read as one. Empty text
// reads as zero. Defined in Types.cpp.
bool ReadArgument(const std::string& text, std::string& out);
bool ReadArgument(const std::string& text, bool& out);
bool ReadArgument(const std::string& text, int& out);
bool ReadArgument(const std::string& text, float& out);
bool ReadArgument(const std::string& text, double& out);

template <class A>
std::optional<A> ParseArgument(const std::string& text) {
  if constexpr (std::is_enum_v<A>) {
    auto n = ParseArgument<int>(text);
    return n ? std::optional<A>(static_cast<A>(*n)) : std::nullopt;
  } else {
    A value{};
    return ReadArgument(text, value) ? std::optional<A>(std::move(value)) : std::nullopt;
  }
}
}  // namespace detail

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
    FieldInfo& f = info_.fields.emplace_back();
    f.name = name;
    f.type = FieldTypeOf<M>();
    f.offset = offset_ + static_cast<size_t>(at - base);
    return *this;
  }

  // Hints on the field added last.
  Fields& Range(double min, double max) {
    FieldInfo& f = info_.fields.back();
    f.min = min;
    f.max = max;
    return *this;
  }
  Fields& Above(double min, double max = std::numeric_limits<double>::infinity()) {
    Range(min, max);
    info_.fields.back().minExcluded = true;
    return *this;
  }
  Fields& Required() {
    info_.fields.back().required = true;
    return *this;
  }
  Fields& DropsBad() {
    info_.fields.back().dropsBad = true;
    return *this;
  }
  Fields& Keyed() {
    info_.fields.back().keyed = true;
    return *this;
  }
  // Written rounded to `places` decimals (a report for people and scripts, not a store).
  Fields& Decimals(int places) {
    info_.fields.back().decimals = places;
    return *this;
  }
  // The field added last exists only while the enumeration `selector`, described before it,
  // holds one of `values` (a default whose type follows the declared kind).
  template <class E, class C>
  Fields& When(E C::*selector, std::initializer_list<E> values) {
    static_assert(std::is_enum_v<E>, "a selector is an enumeration");
    const auto* base = reinterpret_cast<const char*>(&prototype_);
    size_t at = offset_ + static_cast<size_t>(
                              reinterpret_cast<const char*>(&(prototype_.*selector)) - base);
    FieldInfo& f = info_.fields.back();
    for (size_t i = 0; i + 1 < info_.fields.size(); ++i)
      if (info_.fields[i].offset == at && info_.fields[i].type == FieldTypeOf<E>())
        f.selector = static_cast<int>(i);
    assert(f.selector >= 0 && "describe the selector before the fields it selects");
    for (E v : values) f.selectedBy.push_back(static_cast<int>(v));
    return *this;
  }

  // A member data may hold for people (a "comment"), passed over when read.
  Fields& Ignores(const char* member) {
    info_.ignored.emplace_back(member);
    return *this;
  }

  // The cross-field rule of this type; it may also mend or drop what it finds wrong.
  Fields& Check(void (*check)(T& object, RecordCheck& c)) {
    size_t offset = offset_;
    info_.check = [check, offset](void* o, RecordCheck& c) { check(*Self(o, offset), c); };
    return *this;
  }

  template <class C, class... A>
  Fields& Method(const char* name, void (C::*method)(A...)) {
    size_t offset = offset_;
    info_.methods.push_back({name,
                             [method, offset](void* o, const MethodArguments& a) {
                               return Call(Self(o, offset), method, a,
                                           std::index_sequence_for<A...>{});
                             },
                             sizeof...(A)});
    return *this;
  }

 private:
  template <class C, class... A, size_t... I>
  static bool Call(C* self, void (C::*method)(A...), const MethodArguments& a,
                   std::index_sequence<I...>) {
    if (a.size() > sizeof...(A)) return false;
    std::tuple<std::optional<std::decay_t<A>>...> values{
        detail::ParseArgument<std::decay_t<A>>(I < a.size() ? a[I] : std::string())...};
    if (!(std::get<I>(values).has_value() && ...)) return false;
    (self->*method)(*std::get<I>(values)...);
    return true;
  }

  static T* Self(void* registered, size_t offset) {
    return reinterpret_cast<T*>(static_cast<char*>(registered) + offset);
  }

  TypeInfo& info_;
  const T& prototype_;
  size_t offset_;
};

}  // namespace tl
