/*
 * Loads assets through one loader per type and caches them by type and path, so that repeated
 * loads share one object. A type's loader must be registered before Load is called for it.
 * LoadForValidation chooses the type from the path or the file and then takes the same route
 * through Load. LoadRecordFile stands apart from loaders and cache: it fills a caller's record
 * from JSON using the registered type information.
 */
#include "platform/data/Assets.h"

#include <map>

#include "platform/data/JsonFields.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

struct LoaderEntry {
  std::string typeName;
  Assets::Loader load;
  std::string folder;
};

struct AssetRegistry {
  std::map<std::type_index, LoaderEntry> loaders;
  // The type is part of the key, so one path loaded as two types gives two entries.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

// Built on first use, so loaders can be registered during static initialization in any order.
AssetRegistry& AssetReg() {
  static AssetRegistry registry;
  return registry;
}

}  // namespace

void Assets::RegisterLoader(std::type_index type, std::string typeName, Loader loader,
                            std::string folder) {
  // Registering a type again replaces its loader but leaves its cached assets.
  AssetReg().loaders[type] = {std::move(typeName), std::move(loader), std::move(folder)};
}

// The result says whether a loader was found, not whether the load succeeded; failures are in the
// report.
bool Assets::LoadForValidation(const std::string& path, LoadReport& report) {
  // The added "/" makes folder "items" match "items/a" but not "items2/a". Types without a folder
  // are left to the second search.
  for (auto& [type, entry] : AssetReg().loaders)
    if (!entry.folder.empty() && path.rfind(entry.folder + "/", 0) == 0) {
      Load(type, path, report);
      return true;
    }
  // Only a peek at the "type": a file that does not parse is reported once, by the template
  // loader that then reads it.
  json::Json j;
  LoadReport parse = LoadReport::Quiet();
  if (!json::ParseFile(Resources::FileOf(path), j, parse) || !j.is_object() ||
      !j.contains("type") || !j["type"].is_string())
    return false;
  for (auto& [type, entry] : AssetReg().loaders)
    if (entry.typeName == j["type"].get<std::string>()) {
      Load(type, path, report);
      return true;
    }
  return false;
}

bool Assets::HasLoader(std::type_index type) { return AssetReg().loaders.count(type) > 0; }

std::shared_ptr<const void> Assets::Load(std::type_index type, const std::string& path,
                                         LoadReport& report) {
  AssetRegistry& r = AssetReg();
  auto key = std::make_pair(type, path);
  if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
  auto loader = r.loaders.find(type);
  if (loader == r.loaders.end()) {
    report.Error({path, "", "", "", std::string("no loader for assets of type ") + type.name()});
    return nullptr;
  }
  std::shared_ptr<const void> asset = loader->second.load(path, report);
  // A failed load is not cached, so the next request runs the loader again.
  if (asset) r.cache[key] = asset;
  return asset;
}

// Drops only the cache's share: assets still held elsewhere live on, while the next Load creates a
// separate object.
void Assets::ClearCache() { AssetReg().cache.clear(); }

// `record` must point to an object of exactly `type`, as its fields are written through an untyped
// pointer. Problems with single fields do not turn the result false.
bool Assets::LoadRecordFile(std::type_index type, const std::string& path, void* record,
                            LoadReport& report) {
  const TypeInfo* info = Types::Find(type);
  std::string file = Resources::FileOf(path);
  if (!info) {
    report.Error({file, "", "", "", std::string("the type ") + type.name() + " is not registered"});
    return false;
  }
  json::Json j;
  if (!json::ParseFile(file, j, report)) return false;
  if (!j.is_object()) {
    report.Error({file, "", info->name, "", "expected a JSON object"});
    return false;
  }
  json::ReadContext ctx{report, {file, "", info->name, "", ""}, nullptr};
  json::ReadFields(j, *info, record, ctx, {"type"});
  return true;
}

}  // namespace tl
