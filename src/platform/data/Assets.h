#pragma once
// Shared assets by type and resources path, loaded once and cached. Each asset type registers
// its loader; records registered with Types load from JSON files as data assets.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/data/LoadReport.h"

namespace tl {

class Assets {
 public:
  using Loader = std::function<std::shared_ptr<const void>(const std::string& path, LoadReport&)>;

  // `folder`, when given, is the resources folder whose files are all of this type; the
  // content validator loads them with this loader.
  static void RegisterLoader(std::type_index type, std::string typeName, Loader loader,
                             std::string folder = "");
  // A record type (see Types::Record) stored as "<path>.json" under the resources folder.
  // Its file may name the type: {"type": "LevelManager", ...}.
  template <class T>
  static void RegisterDataAsset(std::string typeName) {
    RegisterLoader(typeid(T), std::move(typeName),
                   [](const std::string& path, LoadReport& report) -> std::shared_ptr<const void> {
                     auto asset = std::make_shared<T>();
                     if (!LoadRecordFile(typeid(T), path, asset.get(), report)) return nullptr;
                     return asset;
                   });
  }

  static std::shared_ptr<const void> Load(std::type_index type, const std::string& path,
                                          LoadReport& report);
  template <class T>
  static std::shared_ptr<const T> Load(const std::string& path) {
    LoadReport report;
    return std::static_pointer_cast<const T>(Load(typeid(T), path, report));
  }
  static bool HasLoader(std::type_index type);
  // Loads a file of a registered folder or a data asset naming its "type"; false when no
  // asset loader claims the path (it is then an object template).
  static bool LoadForValidation(const std::string& path, LoadReport& report);
  static void ClearCache();

 private:
  static bool LoadRecordFile(std::type_index type, const std::string& path, void* record,
                             LoadReport& report);
};

}  // namespace tl
