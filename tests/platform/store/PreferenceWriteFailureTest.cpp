/*
 * Checks that a failed write costs the player nothing in memory and does not flood the log. The
 * parameterised cases each block the file in a different way, and a further test removes the cause
 * and expects the next flush to catch up. The read-only folder is tested in a child process that
 * can give up its privileges.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "platform/core/LogCapture.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TestFolder.h"

namespace tl {
namespace {

using test::TestFolder;

struct FailureCase {
  const char* name;
  // Prepares the folder and returns the preference file that cannot be written.
  std::function<std::filesystem::path(const TestFolder&)> prepare;
};

class PreferenceWriteFailure : public ::testing::TestWithParam<FailureCase> {
 protected:
  TestFolder dir_;
  LogCapture log_;
};

TEST_P(PreferenceWriteFailure, IsLoggedOnceAndTheValuesStayInMemory) {
  std::filesystem::path file = GetParam().prepare(dir_);
  PreferenceStore store(file);
  store.SetInt("coins", 5);
  EXPECT_FALSE(store.Flush());
  // A new change between the attempts must not bring a second log line: three failed flushes give
  // one error.
  store.SetString("name", "still here");
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());

  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(store.GetString("name"), "still here");
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains(file.string()));
}

// None of these causes relies on permission bits, so they also fail for root.
INSTANTIATE_TEST_SUITE_P(
    Causes, PreferenceWriteFailure,
    ::testing::Values(FailureCase{"FolderMissing",
                                  [](const TestFolder& d) { return d / "gone/prefs.json"; }},
                      FailureCase{"FolderIsAFile",
                                  [](const TestFolder& d) {
                                    d.Write("file", "x");
                                    return d / "file/prefs.json";
                                  }},
                      FailureCase{"TempNameTaken",
                                  [](const TestFolder& d) {
                                    // A directory occupies the temporary file's name, so the store
                                    // cannot open that name for writing.
                                    std::filesystem::create_directory(d / "prefs.json.tmp");
                                    return d / "prefs.json";
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceWriteRecovery, TheNextFlushAfterTheCauseIsGoneWritesEverything) {
  TestFolder dir;
  LogCapture log;
  std::filesystem::create_directory(dir / "prefs.json.tmp");
  PreferenceStore store(dir / "prefs.json");
  store.SetInt("coins", 8);
  EXPECT_FALSE(store.Flush());
  std::filesystem::remove(dir / "prefs.json.tmp");
  // No value was set since the failure, so the store must have stayed dirty for this flush to
  // write coins.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(log.Contains("again"));
  EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("coins"), 8);
}

// Root ignores permission bits, so the check runs as an unprivileged user in a child process.
[[noreturn]] void WriteIntoReadOnlyFolder(const std::filesystem::path& dir) {
  // The group has to change first, because after setuid the process no longer has the right to
  // change it.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
    std::fputs("cannot drop privileges\n", stderr);
    std::_Exit(2);
  }
  LogCapture log;
  PreferenceStore store(dir / "prefs.json");
  store.SetInt("coins", 3);
  // The second Flush runs if the first failed, so a pass means two failures with a single logged
  // error.
  bool failed = !store.Flush() && !store.Flush();
  bool ok = failed && store.GetInt("coins") == 3 && log.Count(LogLevel::Error) == 1 &&
            log.Contains("Permission denied");
  std::fputs(ok ? "ok\n" : "the failure was not handled as expected\n", stderr);
  // _Exit skips destructors, so the store does not try one more write on the way out.
  std::_Exit(ok ? 0 : 1);
}

TEST(PreferenceWriteFailureDeathTest, AReadOnlyFolderIsLoggedAndPlayGoesOn) {
  TestFolder dir;
  std::filesystem::permissions(dir.Path(), std::filesystem::perms(0555));
  // EXPECT_EXIT runs the call in a child process, so the dropped privileges do not affect later
  // tests. It checks both the exit code and the "ok" on stderr.
  EXPECT_EXIT(WriteIntoReadOnlyFolder(dir.Path()), ::testing::ExitedWithCode(0), "ok");
}

}  // namespace
}  // namespace tl
