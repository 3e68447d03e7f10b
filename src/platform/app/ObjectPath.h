#pragma once
// Objects of the loaded scenes by path: the first name is a root of the active scene or of
// the objects kept across loads, the rest names children.
#include <string>

namespace tl {

class Engine;
class SceneObject;
class Component;
struct TypeInfo;

class ObjectPath {
 public:
  static SceneObject* Find(Engine& engine, const std::string& path);
  static std::string Of(const SceneObject& object);
  // The component named by its registered type (or a type derived from it); null if none.
  static Component* FindComponent(SceneObject& object, const std::string& typeName,
                                  const TypeInfo** typeOut);
};

}  // namespace tl
