#pragma once
// Private: builds object trees from the JSON of templates and scenes.
//
// A node: {"name", "layer" (name or number), "active", "position", "rotation" (Euler degrees or
// a quaternion), "scale" (a vector or one number), "components": [{"type": T, field: value...}],
// "children": [node...]}. A node with "template": path is an instance of that template; its
// "components" override fields of components of the same type on the instance root (or add
// new ones), and "overrides": {"Child/Path": {node values}} change objects inside it.
// References {"ref": "Path/From/Root"} are resolved after the whole tree exists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/JsonFields.h"

namespace tl {

class SceneObject;

class TreeBuilder {
 public:
  // `loading` lists the templates being loaded, outermost first, to catch cycles.
  TreeBuilder(std::string file, LoadReport& report, std::vector<std::string>& loading)
      : file_(std::move(file)), report_(report), loading_(loading) {}

  std::unique_ptr<SceneObject> Build(const json::Json& node, const std::string& defaultName);
  // Resolves the references met so far; `find` maps a path to an object (null if none).
  void ResolveReferences(const std::function<SceneObject*(const std::string&)>& find);

 private:
  std::unique_ptr<SceneObject> BuildNode(const json::Json& node, const std::string& path,
                                         const std::string& defaultName);
  std::unique_ptr<SceneObject> BuildInstance(const json::Json& node, const std::string& path);
  void ApplyObjectValues(const json::Json& node, SceneObject& o, const std::string& path);
  void ApplyComponents(const json::Json& list, SceneObject& o, const std::string& path,
                       bool mergeWithExisting);
  void ApplyOverrides(const json::Json& overrides, SceneObject& instance, const std::string& path);
  void AddChildren(const json::Json& list, SceneObject& o, const std::string& path);
  void Problem(const std::string& path, std::string component, std::string field,
               std::string message);

  std::string file_;
  LoadReport& report_;
  std::vector<std::string>& loading_;
  std::vector<json::PendingRef> refs_;
};

// The node's "name" when it is a string, else `fallback` (the builder reports a bad name).
std::string NodeName(const json::Json& node, const std::string& fallback);

// Finds an object by a '/'-separated path of names starting at `root`; "" is the root.
SceneObject* FindByPath(SceneObject& root, const std::string& path);

}  // namespace tl
