#include "platform/data/Project.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/data/JsonFields.h"
#include "platform/data/LayerTable.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"

namespace tl {
namespace {

bool LoadBuildList(const std::string& file, Engine& engine, LoadReport& report) {
  json::Json j;
  if (!json::ParseFile(file, j, report)) return false;
  std::vector<std::string> scenes;
  if (j.is_object() && j.contains("scenes") && j["scenes"].is_array())
    for (auto& s : j["scenes"])
      if (s.is_string()) scenes.push_back(s.get<std::string>());
  if (scenes.empty()) {
    report.Error({file, "", "", "scenes", "expected a list of scene paths"});
    return false;
  }
  engine.SetBuildList(std::move(scenes));
  return true;
}

bool LoadLayers(const std::string& file, LoadReport& report) {
  LayerTable table;
  bool ok = LayerTable::Read(file, table, report);
  for (auto& [number, name] : table.layers) Layers::SetName(std::stoi(number), name);
  return ok;
}

}  // namespace

bool Project::Load(const std::string& assetsDir, Engine& engine, LoadReport& report) {
  Resources::SetAssetsDir(assetsDir);
  bool ok = LoadLayers(assetsDir + "/Settings/layers.json", report);
  ok = LoadBuildList(assetsDir + "/Settings/build.json", engine, report) && ok;
  engine.SetSceneLoader([](Scene& into, const std::string& path) {
    LoadReport sceneReport;
    return SceneFile::Load(into, path, sceneReport);
  });
  return ok;
}

}  // namespace tl
