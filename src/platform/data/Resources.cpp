/*
 * Loads object templates from JSON into the current engine's template store and makes live copies
 * of them. LoadTemplate caches each tree by path; TemplateRef::Root adds a cache of its own on
 * top. The Instantiate overloads clone a tree and hand the clone to the engine, so the stored
 * template itself is not placed in a scene.
 */
#include "platform/data/Resources.h"

#include <filesystem>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Cloner.h"
#include "platform/data/TreeBuilder.h"

namespace tl {
namespace {

struct TemplateCache {
  Engine* engine = nullptr;  // templates live in this engine's template store
  std::map<std::string, Ref<SceneObject>, std::less<>> loaded;
  std::vector<std::string> loading;
};

// Empty until the project is loaded: nothing reads files relative to whatever folder the
// process happens to run in.
std::string& AssetsDirValue() {
  static std::string dir;
  return dir;
}

TemplateCache& Cache() {
  static TemplateCache cache;
  Engine* current = &Engine::Current();
  // Cached trees belong to one engine's store, so they are forgotten when another engine becomes
  // current.
  if (cache.engine != current) {
    cache.engine = current;
    cache.loaded.clear();
  }
  return cache;
}

std::string NameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::SetAssetsDir(std::string dir) { AssetsDirValue() = std::move(dir); }
const std::string& Resources::AssetsDir() { return AssetsDirValue(); }
std::string Resources::ResourcesDir() { return AssetsDirValue() + "/Resources"; }
std::string Resources::FileOf(const std::string& path) {
  // "ui/Button" becomes "<assets>/Resources/ui/Button.json".
  return ResourcesDir() + "/" + path + ".json";
}
bool Resources::Exists(const std::string& path) {
  // With the error code, a file system failure gives false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_regular_file(FileOf(path), ec);
}

SceneObject* Resources::LoadTemplate(const std::string& path) {
  LoadReport report;
  return LoadTemplate(path, report);
}

SceneObject* Resources::LoadTemplate(const std::string& path, LoadReport& report) {
  TemplateCache& cache = Cache();
  // A hit adds nothing to the report, even if the first load had problems. An entry whose Ref is
  // empty is loaded again and replaced below.
  if (auto it = cache.loaded.find(path); it != cache.loaded.end() && it->second)
    return it->second.Get();
  std::string file = FileOf(path);
  json::Json node;
  if (!json::ParseFile(file, node, report)) return nullptr;
  // The path stays on this list, which the builder is given, only while its tree is built; it is
  // popped before the null check so a failed build leaves nothing behind.
  cache.loading.push_back(path);
  TreeBuilder builder(file, report, cache.loading);
  std::unique_ptr<SceneObject> root = builder.Build(node, NameOf(path));
  cache.loading.pop_back();
  if (!root) return nullptr;
  SceneObject& r = *root;
  // References can point anywhere in the tree, so they wait until it is complete, and are resolved
  // while root still owns it.
  builder.ResolveReferences([&](const std::string& p) { return FindByPath(r, p); });
  Engine& engine = Engine::Current();
  SceneObject* stored = engine.Adopt(std::move(root), nullptr, &engine.TemplateStore());
  // Only success is cached; after a failure the next call reads the file again.
  cache.loaded[path] = stored;
  return stored;
}

SceneObject* TemplateRef::Root() const {
  if (path_.empty()) return nullptr;
  // Loads on first use and tries again on later calls for as long as root_ is empty.
  if (!root_) root_ = Resources::LoadTemplate(path_);
  return root_.Get();
}

Component* FirstComponentWhere(const SceneObject* object, bool (*accepts)(const Component&)) {
  if (!object) return nullptr;
  // Components waiting to be destroyed are passed over, so a later match can be returned instead.
  for (auto& c : object->Components())
    if (!c->IsDestroyPending() && accepts(*c)) return c.get();
  return nullptr;
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
  return Engine::Current().Adopt(Cloner::Clone(original), parent);
}

SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                         SceneObject* parent) {
  Engine::Placement placement{position, rotation};
  // The engine takes ownership of the clone, and the caller gets a plain pointer. The placement is
  // a local, passed by address for this call.
  return Engine::Current().Adopt(Cloner::Clone(original), parent, nullptr, &placement);
}

SceneObject* Instantiate(const TemplateRef& templ, SceneObject* parent) {
  SceneObject* root = templ.Root();
  // Null when the reference has no path or its template cannot load.
  return root ? Instantiate(*root, parent) : nullptr;
}

SceneObject* Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation,
                         SceneObject* parent) {
  SceneObject* root = templ.Root();
  return root ? Instantiate(*root, position, rotation, parent) : nullptr;
}

}  // namespace tl
