/*
 * Keeps one scratch folder per process, named by process id so that fuzzers running side by side
 * do not overwrite each other's inputs. SetUpProject comes before any load, as it points the
 * resources there and arranges the clean-up.
 */
#include "FuzzProject.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/EngineTypes.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "registry/Register.h"

namespace tl::fuzz {

namespace fs = std::filesystem;

namespace {
fs::path& Root() {
  static fs::path root = fs::temp_directory_path() / ("tracklayer-fuzz-" + std::to_string(getpid()));
  return root;
}
}  // namespace

void SetUpProject() {
  static bool done = false;
  if (done) return;
  done = true;
  // Every input is bad data: its error lines would drown the fuzzer's own output.
  Log::SetConsoleLevel(LogLevel::None);
  RegisterEngineTypes();
  game::RegisterGameTypes();
  fs::create_directories(Root() / "Resources");
  Resources::SetAssetsDir(Root().string());
  // Registered after Root() has built its static path, so it runs before that path is destroyed.
  // The error code keeps a failed removal from throwing during exit.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Root(), ec);
  });
}

std::string WriteAsset(const std::string& relativePath, const uint8_t* data, size_t size) {
  fs::path file = Root() / relativePath;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are flushed before a
  // loader opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file.string();
}

}  // namespace tl::fuzz
