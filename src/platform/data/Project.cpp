/*
 * Applies the project settings to the process and the engine, carrying on past problems so that
 * one bad file does not keep the other from loading.
 */
#include "platform/data/Project.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/data/BuildList.h"
#include "platform/data/LayerTable.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"

namespace tl {
namespace {

bool LoadBuildList(const std::string& file, Engine& engine, LoadReport& report) {
  BuildList list;
  bool ok = BuildList::Read(file, list, report);
  // An empty list leaves the engine's build list as it was.
  if (!list.scenes.empty()) engine.SetBuildList(std::move(list.scenes));
  return ok;
}

bool LoadLayers(const std::string& file, LoadReport& report) {
  LayerTable table;
  bool ok = LayerTable::Read(file, table, report);
  // std::stoi throws on text without a number, so this relies on the table's check having erased
  // such keys.
  for (auto& [number, name] : table.layers) Layers::SetName(std::stoi(number), name);
  return ok;
}

}  // namespace

bool Project::Load(const std::string& assetsDir, Engine& engine, LoadReport& report) {
  Resources::SetAssetsDir(assetsDir);
  bool ok = LoadLayers(assetsDir + "/Settings/layers.json", report);
  // The call stands before "&& ok", or a layer problem would skip the build list.
  ok = LoadBuildList(assetsDir + "/Settings/build.json", engine, report) && ok;
  engine.SetSceneLoader([](Scene& into, const std::string& path) {
    LoadReport sceneReport;
    return SceneFile::Load(into, path, sceneReport);
  });
  return ok;
}

}  // namespace tl
