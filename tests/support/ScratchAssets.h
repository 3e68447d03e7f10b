#pragma once
// A throw-away assets folder for tests that write their own data files. While it lives the
// resources folder points at it and the asset cache starts empty; afterwards both are restored.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/data/Assets.h"
#include "platform/data/Resources.h"

namespace tl::test {

class ScratchAssets {
 public:
  explicit ScratchAssets(const std::string& name)
      : previous_(Resources::AssetsDir()),
        root_(std::filesystem::temp_directory_path() /
              ("tracklayer-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root_ / "Resources");
    Resources::SetAssetsDir(root_.string());
    Assets::ClearCache();
  }
  ~ScratchAssets() {
    Resources::SetAssetsDir(previous_);
    Assets::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  // A file under the resources folder, its folders made.
  std::filesystem::path File(const std::string& path) const {
    std::filesystem::path file = Resources() / path;
    std::filesystem::create_directories(file.parent_path());
    return file;
  }
  void Write(const std::string& path, const std::string& text) const {
    std::ofstream(File(path)) << text;
  }
  std::filesystem::path Resources() const { return root_ / "Resources"; }

 private:
  std::string previous_;
  std::filesystem::path root_;
};

}  // namespace tl::test
