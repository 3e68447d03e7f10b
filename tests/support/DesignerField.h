#pragma once
// Sets a designer value of a component by its field name, the way a template would, so tests
// can tune private fields without the component growing setters for them.
#include <gtest/gtest.h>

#include <string_view>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/data/Types.h"

namespace tl::test {

// T is the registered type that declares the field (or derives it from a registered base).
template <class T, class V>
void SetDesignerField(T& component, std::string_view name, V value) {
  const TypeInfo* type = Types::Of<T>();
  ASSERT_NE(type, nullptr) << "type not registered";
  const FieldInfo* field = type->FindField(name);
  ASSERT_NE(field, nullptr) << "no field " << name << " on " << type->name;
  ASSERT_EQ(field->type->cppType, std::type_index(typeid(V))) << "field " << name << " type";
  *static_cast<V*>(field->In(type->fromComponent(static_cast<Component*>(&component)))) = value;
}

}  // namespace tl::test
