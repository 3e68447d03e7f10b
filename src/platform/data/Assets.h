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

  static void RegisterLoader(std::type_index type, std::string typeName, Loader loader);
  // A record type (see Types::Record) stored as "<path>.json" under the resources folder.
  template <class T>
  static void RegisterDataAsset() {
    RegisterLoader(typeid(T), typeid(T).name(), [](const std::string& path, LoadReport& report) {
      auto asset = std::make_shared<T>();
      return LoadRecordFile(typeid(T), path, asset.get(), report) ? asset : nullptr;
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
  static void ClearCache();

 private:
  static bool LoadRecordFile(std::type_index type, const std::string& path, void* record,
                             LoadReport& report);
};

}  // namespace tl
