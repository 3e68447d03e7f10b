#pragma once
// The folder that keeps the player's files: --data-dir, else TRACKLAYER_DATA_DIR, else the
// user's data folder ($XDG_DATA_HOME/tracklayer, else ~/.local/share/tracklayer). --fresh
// makes a new empty folder under the system temp dir instead.
#include <filesystem>
#include <string>

namespace tl {

class DataDir {
 public:
  struct Options {
    std::string path;  // --data-dir; empty when not given
    bool fresh = false;
  };

  // Where the options point; reads the environment, touches no disk.
  static std::filesystem::path Resolve(const Options& options);
  // Resolves and creates the folder. A failure is logged and play goes on: the path is then
  // empty and the store keeps values in memory.
  static DataDir Prepare(const Options& options);

  const std::filesystem::path& Path() const { return path_; }
  bool Usable() const { return !path_.empty(); }
  // Empty when the folder is not usable.
  std::filesystem::path PreferenceFile() const;

 private:
  explicit DataDir(std::filesystem::path path) : path_(std::move(path)) {}
  static std::filesystem::path UserDataFolder();
  static std::filesystem::path MakeFresh();
  static std::filesystem::path Create(std::filesystem::path dir);

  std::filesystem::path path_;
};

}  // namespace tl
