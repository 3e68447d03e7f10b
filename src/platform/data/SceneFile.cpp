/*
 * Turns a scene's JSON into detached object trees and hands them to the engine in one go. A single
 * TreeBuilder serves all the roots, so its pending references span the file and an object may
 * refer to one under a later root.
 */
#include "platform/core/SceneObject.h"
#include "platform/data/SceneFile.h"

#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/data/TreeBuilder.h"

namespace tl {

bool SceneFile::Load(Scene& into, const std::string& path, LoadReport& report) {
  // The report may already hold problems, so success means no growth: 3 before and 4 after gives
  // false, though the roots are still adopted.
  size_t before = report.Problems().size();
  std::string file = Resources::AssetsDir() + "/" + path + ".json";
  json::Json j;
  if (!json::ParseFile(file, j, report)) return false;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    report.Error({file, "", "", "objects", "a scene needs a list of \"objects\""});
    return false;
  }
  std::vector<std::string> loading;
  TreeBuilder builder(file, report, loading);
  std::vector<std::unique_ptr<SceneObject>> roots;
  for (const json::Json& node : j["objects"]) {
    if (auto root = builder.Build(node, NodeName(node, "Object"))) roots.push_back(std::move(root));
  }
  builder.ResolveReferences([&](const std::string& p) -> SceneObject* {
    std::string first = p.substr(0, p.find('/'));
    // "Ship/Gun" splits into "Ship" and "Gun"; plain "Ship" leaves rest empty, which FindByPath
    // takes as the root itself.
    std::string rest = p.size() > first.size() ? p.substr(first.size() + 1) : "";
    for (auto& r : roots)
      if (r->Name() == first) return FindByPath(*r, rest);
    return nullptr;
  });
  Engine::Current().AdoptRoots(std::move(roots), into);
  return report.Problems().size() == before;
}

}  // namespace tl
