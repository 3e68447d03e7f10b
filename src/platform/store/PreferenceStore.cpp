#include "platform/store/PreferenceStore.h"

#include <ctime>

#include "platform/core/Log.h"
#include "platform/store/DurableFile.h"
#include "platform/store/PreferenceFile.h"
#include "platform/store/Prefs.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

fs::path BackupOf(const fs::path& file) { return WithSuffix(file, ".bak"); }

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// <file>.corrupt-<local time>, with a counter when that name is taken.
fs::path SetAsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);
  fs::path name = WithSuffix(file, stamp);
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec); ++n)
    name = WithSuffix(file, std::string(stamp) + "-" + std::to_string(n));
  return name;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), writable_(!file_.empty()) {
  if (!file_.empty()) Load();
}

PreferenceStore::~PreferenceStore() {
  Flush();
  Prefs::Forget(this);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return entries_.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

// Rewriting an unchanged value would cost a disk sync for nothing.
void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
}

// Loading ---------------------------------------------------------------------------------

void PreferenceStore::Load() {
  PreferenceFile::Contents main = PreferenceFile::Read(file_);
  if (main.state == PreferenceFile::State::Readable) return UseMain(std::move(main));
  if (main.state == PreferenceFile::State::Corrupt)
    SetAside(file_, main.problem, "the backup is used");
  LoadBackup();
}

void PreferenceStore::UseMain(PreferenceFile::Contents main) {
  entries_ = std::move(main.entries);
  if (main.badEntries.empty()) {
    lastGood_ = std::move(main.text);
    return;
  }
  SetAsideWithBadEntries(file_, main.badEntries, "its other entries are used");
  PreferenceFile::Contents backup = PreferenceFile::Read(BackupOf(file_));
  for (const PreferenceFile::BadEntry& bad : main.badEntries) {
    auto it = backup.entries.find(bad.key);
    if (it == backup.entries.end()) continue;
    entries_.insert(*it);
    Log::Warning("Preference \"{}\" is restored from the backup {}", bad.key,
                 BackupOf(file_).string());
  }
  // The main file is gone now: what was recovered becomes the new one.
  dirty_ = true;
}

void PreferenceStore::LoadBackup() {
  fs::path backup = BackupOf(file_);
  PreferenceFile::Contents c = PreferenceFile::Read(backup);
  if (c.state == PreferenceFile::State::Missing) return;
  if (c.state == PreferenceFile::State::Corrupt) {
    SetAside(backup, c.problem, "defaults are used");
    return;
  }
  if (!c.badEntries.empty())
    SetAsideWithBadEntries(backup, c.badEntries, "its other entries are used");
  Log::Warning("Preferences are loaded from the backup {}", backup.string());
  entries_ = std::move(c.entries);
  dirty_ = true;
}

void PreferenceStore::SetAsideWithBadEntries(const std::filesystem::path& path,
                                             const std::vector<PreferenceFile::BadEntry>& bad,
                                             std::string_view fallback) {
  for (const PreferenceFile::BadEntry& entry : bad)
    Log::Warning("Preference file {}: entry \"{}\" is {}, not an integer or a string; skipped",
                 path.string(), entry.key, entry.problem);
  std::string keys;
  for (const PreferenceFile::BadEntry& entry : bad)
    keys += (keys.empty() ? "\"" : ", \"") + entry.key + "\"";
  SetAside(path, "entries that are not integers or strings: " + keys, fallback);
}

// A file that cannot be used is kept for the player or a developer to look at. When even that
// fails the store stops writing for this run, so the file is never replaced.
void PreferenceStore::SetAside(const std::filesystem::path& path, std::string_view problem,
                               std::string_view fallback) {
  fs::path target = SetAsideName(path);
  std::string error;
  if (DurableFile::Rename(path, target, error)) {
    Log::Error("Preference file {} is unusable ({}); it is kept as {} and {}", path.string(),
               problem, target.string(), fallback);
    return;
  }
  Log::Error(
      "Preference file {} is unusable ({}) and cannot be set aside ({}); {}, and "
      "preferences stay in memory for this run",
      path.string(), problem, error, fallback);
  writable_ = false;
}

// Writing ---------------------------------------------------------------------------------

bool PreferenceStore::Flush() {
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (!writable_) return false;
  std::string error;
  bool ok = WriteGeneration(PreferenceFile::Serialize(entries_), error);
  // One line per streak of failures, so a read-only disk does not flood the log every frame.
  if (!ok && !writeFailing_)
    Log::Error("Could not write preferences to {} ({}); values stay in memory and are retried",
               file_.string(), error);
  if (ok && writeFailing_) Log::Info("Preferences are written to {} again", file_.string());
  writeFailing_ = !ok;
  dirty_ = !ok;
  return ok;
}

// New content goes to a synced temp file that is renamed over the main file, so the main file
// is always either the old or the new generation.
bool PreferenceStore::WriteGeneration(const std::string& text, std::string& error) {
  fs::path temp = WithSuffix(file_, ".tmp");
  if (!DurableFile::WriteSynced(temp, text, error)) return false;
  if (!lastGood_.empty()) KeepBackup();
  if (!DurableFile::Rename(temp, file_, error)) return false;
  lastGood_ = text;
  return DurableFile::SyncDirectory(FolderOf(file_), error);
}

// The backup becomes a second name of the current main file (already synced), which costs no
// copy; where links are not supported the last good content is written out instead.
void PreferenceStore::KeepBackup() {
  fs::path backup = BackupOf(file_);
  fs::path temp = WithSuffix(backup, ".tmp");
  std::string error;
  bool ok =
      DurableFile::Link(file_, temp, error) || DurableFile::WriteSynced(temp, lastGood_, error);
  ok = ok && DurableFile::Rename(temp, backup, error);
  if (!ok && !backupFailing_)
    Log::Warning("Could not keep the preference backup {} ({})", backup.string(), error);
  backupFailing_ = !ok;
}

}  // namespace tl
