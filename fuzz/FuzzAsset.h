#pragma once
// One input as the data file of an asset kind, loaded through the asset registry as the game
// loads it (by its C++ type, so the input need not name its "type").
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>

#include "FuzzProject.h"
#include "platform/data/Assets.h"
#include "platform/data/LoadReport.h"

namespace tl::fuzz {

inline int LoadAsset(std::type_index type, const std::string& path, const uint8_t* data,
                     size_t size) {
  SetUpProject();
  Assets::ClearCache();
  WriteAsset("Resources/" + path + ".json", data, size);
  LoadReport report;
  Assets::Load(type, path, report);
  Assets::ClearCache();
  return 0;
}

}  // namespace tl::fuzz
