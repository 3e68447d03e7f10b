#pragma once
// Integers and strings by key, kept in one JSON file. Writes stay in memory until Flush(),
// which replaces the file atomically and durably and keeps the previous good file as a backup
// (<file>.bak). A file that cannot be read cleanly is set aside, never overwritten.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/PreferenceFile.h"
#include "platform/store/PreferenceValue.h"

namespace tl {

class PreferenceStore {
 public:
  // Memory only: nothing is read or written.
  PreferenceStore() = default;
  // Loads `file` (or its backup) at once; missing files mean an empty store.
  explicit PreferenceStore(std::filesystem::path file);
  // Writes what is still unsaved and stops being the store Prefs uses.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last successful write. False when the write
  // failed; the values stay in memory and the next Flush() tries again.
  bool Flush();
  bool Dirty() const { return dirty_; }
  // Empty for a memory-only store.
  const std::filesystem::path& File() const { return file_; }

 private:
  void Set(std::string_view key, PreferenceValue value);
  void Load();
  void UseMain(PreferenceFile::Contents main);
  void LoadBackup();
  void SetAsideWithBadEntries(const std::filesystem::path& path,
                              const std::vector<PreferenceFile::BadEntry>& bad,
                              std::string_view fallback);
  void SetAside(const std::filesystem::path& path, std::string_view problem,
                std::string_view fallback);
  bool WriteGeneration(const std::string& text, std::string& error);
  void KeepBackup();

  std::filesystem::path file_;
  PreferenceEntries entries_;
  // The content of file_ as it is on disk when that content is known to be good; empty
  // otherwise, so a bad or foreign file never becomes the backup.
  std::string lastGood_;
  bool dirty_ = false;
  // False for a memory-only store and after a bad file could not be set aside.
  bool writable_ = false;
  bool writeFailing_ = false;
  bool backupFailing_ = false;
};

}  // namespace tl
