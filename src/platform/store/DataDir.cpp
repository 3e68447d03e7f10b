/*
 * Picks the folder for the player's files from the options, the environment or the home folder,
 * and creates it. Prepare runs the whole path; a failure on the way ends as an empty path, which
 * Usable and PreferenceFile report onwards.
 */
#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Treats a variable that is set but empty as not set.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

fs::path HomeFolder() {
  if (const char* home = Env("HOME")) return home;
  // Falls back to the user database when HOME is missing.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

}  // namespace

fs::path DataDir::Resolve(const Options& options) {
  if (!options.path.empty()) return options.path;
  if (const char* dir = Env("TRACKLAYER_DATA_DIR")) return dir;
  return UserDataFolder();
}

// XDG asks to ignore a relative XDG_DATA_HOME.
fs::path DataDir::UserDataFolder() {
  if (const char* xdg = Env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "tracklayer";
  fs::path home = HomeFolder();
  // With no home folder the path is relative, so it depends on the working directory.
  if (home.empty()) return fs::path("tracklayer-data");
  return home / ".local" / "share" / "tracklayer";
}

DataDir DataDir::Prepare(const Options& options) {
  // A fresh folder takes precedence, and a given path is then not looked at.
  fs::path dir = options.fresh ? MakeFresh() : Create(Resolve(options));
  if (!dir.empty()) Log::Info("Data folder: {}", dir.string());
  return DataDir(std::move(dir));
}

fs::path DataDir::PreferenceFile() const {
  return path_.empty() ? fs::path() : path_ / "prefs.json";
}

fs::path DataDir::MakeFresh() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "tracklayer-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so `pattern` holds the real name
  // afterwards.
  if (::mkdtemp(pattern.data())) return pattern;
  Log::Error("Could not make a fresh data folder under {} ({}); preferences stay in memory",
             base.string(), std::strerror(errno));
  return {};
}

fs::path DataDir::Create(fs::path dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A folder that already exists sets no error and is used as it is.
  if (!ec) return dir;
  Log::Error("Could not create the data folder {} ({}); preferences stay in memory", dir.string(),
             ec.message());
  return {};
}

}  // namespace tl
