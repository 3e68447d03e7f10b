#pragma once
// The project's settings under "<assets>/Settings": the build list of scenes and the layer
// names. Loading them also installs the scene file loader into the engine.
#include <string>

#include "platform/data/LoadReport.h"

namespace tl {

class Engine;

class Project {
 public:
  static bool Load(const std::string& assetsDir, Engine& engine, LoadReport& report);
};

}  // namespace tl
