#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/core/LogCapture.h"
#include "platform/store/PreferenceFile.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TestFolder.h"

namespace tl {
namespace {

using test::TestFolder;

// Counts up from the stored value as fast as it can, reporting each value once it is flushed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
  PreferenceStore store(file);
  for (int value = store.GetInt("counter");;) {
    store.SetInt("counter", ++value);
    if (!store.Flush()) std::_Exit(3);
    if (::write(reportFd, &value, sizeof value) != sizeof value) std::_Exit(4);
  }
}

// Kills a writer after a random delay, counted from its first report when `afterFirstWrite`
// (so kills land mid-write even on a busy machine). Returns the last value it reported, or
// `start` when it reported none.
int KillWriter(const std::filesystem::path& file, int start, bool afterFirstWrite,
               std::chrono::microseconds delay) {
  int fds[2];
  if (::pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    RunWriter(file, fds[1]);
  }
  ::close(fds[1]);
  int last = start;
  if (afterFirstWrite && ::read(fds[0], &last, sizeof last) != sizeof last)
    ADD_FAILURE() << "the writer reported nothing";
  ::usleep(static_cast<useconds_t>(delay.count()));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
  for (int value; ::read(fds[0], &value, sizeof value) == sizeof value;) last = value;
  ::close(fds[0]);
  return last;
}

// A writer killed at any moment leaves a readable file holding the last value it reported, or
// the one it was writing; the backup is one generation behind at most.
TEST(PreferenceCrashSafety, AKilledWriterNeverLeavesABrokenOrOlderFile) {
  TestFolder dir;
  std::filesystem::path file = dir / "prefs.json";
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int onDisk = 0;
  for (int round = 0; round < 300; ++round) {
    bool afterFirstWrite = round % 2 == 1;
    int reported =
        KillWriter(file, onDisk, afterFirstWrite, std::chrono::microseconds(delayUs(random)));

    LogCapture log;
    PreferenceStore store(file);
    int value = store.GetInt("counter");
    ASSERT_TRUE(value == reported || value == reported + 1)
        << "round " << round << ": found " << value << ", last reported " << reported;
    ASSERT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "round " << round;

    PreferenceFile::Contents backup = PreferenceFile::Read(dir / "prefs.json.bak");
    ASSERT_NE(backup.state, PreferenceFile::State::Corrupt) << "round " << round;
    if (backup.state == PreferenceFile::State::Readable) {
      int previous = std::get<int>(backup.entries.at("counter"));
      ASSERT_TRUE(previous == value || previous == value - 1)
          << "round " << round << ": backup " << previous << ", main " << value;
    }
    onDisk = value;
  }
}

}  // namespace
}  // namespace tl
