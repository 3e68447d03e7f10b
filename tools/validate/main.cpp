// Loads every scene, template and asset under an assets folder and reports each problem with
// its file, object, component and field. Exit code 1 when anything is wrong.
// With --describe it writes the reference of every component and record instead.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/Assets.h"
#include "platform/data/DefaultValues.h"
#include "platform/data/Project.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/data/TypeCatalog.h"
#include "LevelCheck.h"
#include "registry/Register.h"

namespace fs = std::filesystem;

namespace {

int Describe() {
  std::fputs(tl::TypeCatalog::Markdown().c_str(), stdout);
  return 0;
}

// Values equal to their defaults are no fault: warned about, not counted.
void WarnDefaults(const std::string& file) {
  for (const tl::LoadProblem& p : tl::FieldsAtDefault(file))
    std::fprintf(stderr, "[warning] %s\n", p.ToString().c_str());
}

// Every scene, asset and template of the folder, loaded as data; returns the files read.
int CheckFiles(const std::string& assets, tl::LoadReport& report) {
  tl::Engine engine;
  tl::Project::Load(assets, engine, report);  // the whole layer table, collision pairs too

  int files = 0;
  for (const std::string& scenePath : engine.BuildList()) {
    tl::Scene scene(scenePath, -1, false);
    tl::SceneFile::Load(scene, scenePath, report);
    ++files;
  }
  fs::path root = tl::Resources::ResourcesDir();
  std::error_code ec;
  std::vector<std::string> templates;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it); ++it) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string path = fs::relative(it->path(), root).replace_extension().generic_string();
    if (!tl::Assets::LoadForValidation(path, report)) templates.push_back(path);
    ++files;
  }
  // Templates come after the assets: an asset a template loads first would be cached with its
  // problems in the template's own report, and counted nowhere.
  for (const std::string& path : templates) {
    tl::Resources::LoadTemplate(path, report);
    WarnDefaults((root / (path + ".json")).string());
  }
  if (ec) report.Error({root.string(), "", "", "", "cannot list the folder: " + ec.message()});
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  bool describe = argc == 2 && std::string(argv[1]) == "--describe";
  if (argc != 2) {
    std::fprintf(stderr, "usage: validate ASSETS_DIR\n       validate --describe\n");
    return 2;
  }
  tl::RegisterEngineTypes();
  game::RegisterGameTypes();
  if (describe) {
    tl::Engine engine;
    return Describe();
  }
  std::string assets = argv[1];
  tl::LoadReport report;
  int files = CheckFiles(assets, report);
  // Only levels whose files load are laid out: a broken file is reported once, above.
  if (report.Ok()) validate::CheckLevels(assets, report);
  std::printf("validate: %d files, %zu problems\n", files, report.Problems().size());
  return report.Ok() ? 0 : 1;
}
