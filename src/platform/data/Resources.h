#pragma once
// The resources folder: object templates by path, and instantiating them or any object tree.
#include <string>

#include "platform/data/LoadReport.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class SceneObject;

class Resources {
 public:
  // The assets folder; templates and data assets live under its "Resources" folder.
  static void SetAssetsDir(std::string dir);
  static const std::string& AssetsDir();
  static std::string ResourcesDir();
  static std::string FileOf(const std::string& resourcesPath);  // "<Resources>/<path>.json"
  static bool Exists(const std::string& resourcesPath);

  // The template's tree, loaded once per engine and kept inactive; null when it cannot load.
  static SceneObject* LoadTemplate(const std::string& path);
  static SceneObject* LoadTemplate(const std::string& path, LoadReport& report);
};

// Clones a tree (a template or any object) with the references inside it pointing into the
// clone, places it and raises its creation hooks.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& templ, SceneObject* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);

template <class T>
T* Instantiate(const TemplateOf<T>& templ, Vec3 position, Quat rotation,
               SceneObject* parent = nullptr);
template <class T>
T* Instantiate(const TemplateOf<T>& templ, SceneObject* parent = nullptr);

}  // namespace tl

#include "platform/data/TemplateOf.inl"
