/*
 * Translates between scene objects and slash-separated paths of their names, and finds components
 * by type name. Names need not be unique, so the path Of gives for one object can lead Find to
 * another.
 */
#include "platform/app/ObjectPath.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/Types.h"

namespace tl {

SceneObject* ObjectPath::Find(Engine& engine, const std::string& path) {
  // "Canvas/Menu/Play" splits into "Canvas" and "Menu/Play". Without a slash the whole path is the
  // first name, and the root itself is the answer.
  std::string first = path.substr(0, path.find('/'));
  std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : "";
  // The active scene is searched before the persistent one. The first matching root settles the
  // result: if it lacks the child, later roots of the same name are not tried.
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (auto& root : scene->Roots())
      if (root->Name() == first && !root->IsDestroyPending())
        return rest.empty() ? root.get() : root->FindChild(rest);
  return nullptr;
}

std::string ObjectPath::Of(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

Component* ObjectPath::FindComponent(SceneObject& object, const std::string& typeName,
                                     const TypeInfo** typeOut) {
  for (auto& c : object.Components()) {
    const TypeInfo* t = Types::Of(*c);
    if (t && t->name == typeName) {
      *typeOut = t;
      return c.get();
    }
  }
  return nullptr;
}

}  // namespace tl
