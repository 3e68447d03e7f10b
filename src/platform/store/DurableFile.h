#pragma once
// The POSIX steps of a crash-safe file replacement. Each returns false and describes the
// failure in `error` (operation, path, reason).
#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

class DurableFile {
 public:
  // Creates or truncates `path`, writes `content` and fsyncs it.
  static bool WriteSynced(const std::filesystem::path& path, std::string_view content,
                          std::string& error);
  // Makes `to` a second name of `from`'s data, replacing a stale `to`.
  static bool Link(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);
  static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string& error);
  // Makes renames inside `dir` survive a power loss.
  static bool SyncDirectory(const std::filesystem::path& dir, std::string& error);
};

}  // namespace tl
