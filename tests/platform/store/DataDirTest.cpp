/*
 * Checks how DataDir picks its folder and prepares it for use. Resolve is tested for precedence:
 * explicit path, then TRACKLAYER_DATA_DIR, then XDG_DATA_HOME, then HOME. Prepare is tested for
 * its effects on disk, its log lines and whether the result is usable. The environment is shared
 * by the whole process, so the fixture clears the relevant variables before each test and restores
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/core/LogCapture.h"
#include "platform/store/DataDir.h"
#include "platform/store/TestFolder.h"

namespace tl {
namespace {

using test::TestFolder;
namespace fs = std::filesystem;

// Sets the variables the resolution reads and puts the old values back afterwards.
class DataDirTest : public ::testing::Test {
 protected:
  DataDirTest() {
    for (const char* name : {"TRACKLAYER_DATA_DIR", "XDG_DATA_HOME", "HOME", "TMPDIR"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so the destructor can unset
      // it again instead of leaving it empty.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      ::unsetenv(name);
    }
  }
  ~DataDirTest() override {
    for (const auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  static void Set(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

  // Members are built before the constructor body runs, so this folder is created while the
  // original TMPDIR is still in place.
  TestFolder dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(DataDirTest, TheFlagWinsOverTheEnvironmentAndXdg) {
  Set("TRACKLAYER_DATA_DIR", dir_ / "env");
  Set("XDG_DATA_HOME", dir_ / "xdg");
  Set("HOME", dir_ / "home");
  EXPECT_EQ(DataDir::Resolve({.path = (dir_ / "flag").string()}), dir_ / "flag");
}

TEST_F(DataDirTest, TheEnvironmentVariableWinsOverXdg) {
  Set("TRACKLAYER_DATA_DIR", dir_ / "env");
  Set("XDG_DATA_HOME", dir_ / "xdg");
  EXPECT_EQ(DataDir::Resolve({}), dir_ / "env");
}

TEST_F(DataDirTest, XdgDataHomeComesNext) {
  Set("XDG_DATA_HOME", dir_ / "xdg");
  Set("HOME", dir_ / "home");
  // The shared XDG folder gets a "tracklayer" subfolder, while a path from the flag or
  // TRACKLAYER_DATA_DIR is used as given.
  EXPECT_EQ(DataDir::Resolve({}), dir_ / "xdg" / "tracklayer");
}

TEST_F(DataDirTest, WithoutXdgDataHomeTheHomeFolderIsUsed) {
  Set("HOME", dir_ / "home");
  EXPECT_EQ(DataDir::Resolve({}), dir_ / "home/.local/share/tracklayer");
  // Empty variables count as unset, and XDG asks to ignore a relative XDG_DATA_HOME.
  ::setenv("TRACKLAYER_DATA_DIR", "", 1);
  ::setenv("XDG_DATA_HOME", "relative/share", 1);
  EXPECT_EQ(DataDir::Resolve({}), dir_ / "home/.local/share/tracklayer");
}

TEST_F(DataDirTest, PrepareCreatesMissingFolders) {
  LogCapture log;
  DataDir data = DataDir::Prepare({.path = (dir_ / "a/b/c").string()});
  ASSERT_TRUE(data.Usable());
  EXPECT_TRUE(fs::is_directory(dir_ / "a/b/c"));
  EXPECT_EQ(data.PreferenceFile(), dir_ / "a/b/c/prefs.json");
  EXPECT_TRUE(log.Contains((dir_ / "a/b/c").string()));
}

TEST_F(DataDirTest, FreshMakesANewEmptyFolderInTheTempDir) {
  // Points the temp dir into the test folder, so the parent of the new folder is known.
  Set("TMPDIR", dir_.Path());
  Set("TRACKLAYER_DATA_DIR", dir_ / "env");
  DataDir first = DataDir::Prepare({.path = "", .fresh = true});
  DataDir second = DataDir::Prepare({.path = "", .fresh = true});
  ASSERT_TRUE(first.Usable());
  EXPECT_EQ(first.Path().parent_path(), dir_.Path());
  EXPECT_NE(first.Path(), second.Path());
  EXPECT_TRUE(fs::is_empty(first.Path()));
  // A fresh run takes precedence over the configured folder and does not even create it.
  EXPECT_FALSE(fs::exists(dir_ / "env"));
}

TEST_F(DataDirTest, AFolderThatCannotBeCreatedIsLoggedAndLeavesNoFile) {
  LogCapture log;
  // A regular file stands where the parent folder should be, so creating "file/sub" fails whatever
  // the user's permissions.
  dir_.Write("file", "x");
  DataDir data = DataDir::Prepare({.path = (dir_ / "file/sub").string()});
  EXPECT_FALSE(data.Usable());
  EXPECT_TRUE(data.PreferenceFile().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains((dir_ / "file/sub").string()));
}

}  // namespace
}  // namespace tl
