#pragma once
// Scene files: "<assets>/<path>.json" holding {"objects": [node...]}, nodes as in templates.
// References in a scene start with the name of one of its root objects.
#include <string>

#include "platform/data/LoadReport.h"

namespace tl {

class Scene;

class SceneFile {
 public:
  // Builds every root, resolves references, then places them all in the scene before any
  // creation hook runs, so hooks see the whole scene. False if anything was wrong.
  static bool Load(Scene& into, const std::string& path, LoadReport& report);
};

}  // namespace tl
