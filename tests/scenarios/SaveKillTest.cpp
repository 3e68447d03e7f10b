/*
 * Runs the game binary as a child process, ends it around a save, and reads prefs.json afterwards
 * to see that the level record is whole. GameProcess owns the child and both pipes, and the
 * fixture gives each test an empty data directory that successive children share. HoldsHero then
 * compares the stored record with the hero from the last snapshot. The file is read only after the
 * child has been reaped, so nothing is still writing it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/EngineTypes.h"
#include "registry/Register.h"
#include "session/LevelSaveData.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The real binary on pipes, driven through the automation protocol, and killed at will.
class GameProcess {
 public:
  // If a pipe cannot be made the members keep their defaults, so the first Send fails its
  // assertion on descriptor -1.
  GameProcess(const std::string& dataDir, int seed) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // The child must drop the parent's ends: holding the write end of its own input would keep
      // it from ever seeing end of file there.
      close(in[1]);
      close(out[0]);
      std::string s = std::to_string(seed);
      execl(TL_GAME_BINARY, TL_GAME_BINARY, "--headless", "--automation", "--data-dir",
            dataDir.c_str(), "--seed", s.c_str(), "--log-level", "none", nullptr);
      // Reached only when execl fails. _exit skips the exit handlers and stdio buffers inherited
      // from the test process.
      _exit(127);
    }
    // With the child's ends closed here, fgets gets end of file when the child dies instead of
    // blocking for good.
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = fdopen(out[0], "r");
  }
  ~GameProcess() {
    Kill();
    if (from_) fclose(from_);
    if (to_ >= 0) close(to_);
  }

  void Send(const std::string& line) {
    std::string l = line + "\n";
    // A failed ASSERT returns from Send only; Ask still goes on to read.
    ASSERT_EQ(write(to_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
  }
  // Blocks until one reply line arrives. End of file gives a null value and text that is not JSON
  // gives a discarded one, since exceptions are turned off in the parse.
  Json Ask(const std::string& line) {
    Send(line);
    char buffer[1 << 16];
    if (!from_ || !fgets(buffer, sizeof buffer, from_)) return Json();
    return Json::parse(buffer, nullptr, false);
  }
  void Kill() { Signal(SIGKILL); }
  // The exit status after `signal`.
  int Signal(int signal) {
    // Makes a second call harmless, as when the destructor follows a test's own Kill. It also
    // keeps -1 away from kill(), where it would address every process the user may signal.
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    // Waits for the end of the child, so the files on disk are final when this returns.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  FILE* from_ = nullptr;
};

// A missing file reads as an empty string, which StoredRecord then reports as torn because it is
// not JSON.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SaveKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);  // a game that died must fail the test, not end it
    // Parse runs in the test's own process and looks perk names up among the registered types, so
    // they are needed here as well as in the child.
    tl::RegisterEngineTypes();
    RegisterGameTypes();
    dir = std::filesystem::temp_directory_path() /
          ("tracklayer-save-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The record in the preference file as it is on disk, which must be whole JSON.
  std::string StoredRecord() {
    std::string text = ReadFile(dir / "prefs.json");
    Json prefs = Json::parse(text, nullptr, false);
    EXPECT_FALSE(prefs.is_discarded()) << "a torn preference file:\n" << text;
    // A whole file without a record yields an empty string, which Parse rejects.
    if (!prefs.is_object() || !prefs.contains("levelSaveData")) return {};
    return prefs["levelSaveData"].get<std::string>();
  }

  std::filesystem::path dir;
};

// A record is the new one when it holds the hero as the snapshot just before the pause had him.
bool HoldsHero(const LevelSaveData& record, const Json& hero) {
  // Positions are compared exactly, as floats. Health is rounded half to even as the saver does
  // it, so 84.5 matches a stored 84.
  return record.HeroPosition.x == hero["position"]["x"].get<float>() &&
         record.HeroPosition.z == hero["position"]["z"].get<float>() &&
         record.HeroHP == static_cast<int>(std::nearbyint(hero["health"].get<double>()));
}

TEST_F(SaveKillTest, AKillRightAfterThePauseLeavesThePreviousRecordOrTheNewOneWhole) {
  std::string previous;
  // All runs share one directory, so each child starts from the record its predecessor left. Run 0
  // waits for the pause, so a valid record exists before run 1, the first that does not wait.
  for (int run = 0; run < 16; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    GameProcess game(dir.string(), run + 1);
    game.Ask(R"({"cmd":"step","frames":2})");
    Json save = game.Ask(R"({"cmd":"snapshot"})").value("/snapshot/save"_json_pointer, Json());
    ASSERT_TRUE(save.is_object()) << "the game answers with a save section";
    EXPECT_EQ(save.value("popupShown", false), !previous.empty());
    if (!previous.empty())
      game.Ask(R"({"cmd":"click","path":"UI/Safe Area/Save Popup/Card/Continue Button"})");
    game.Ask(R"({"cmd":"invoke","path":"UI","component":"UIController","method":"OnStartClick"})");
    game.Ask(R"({"cmd":"press","x":540,"y":900})");
    // Varies the saved state between runs: x goes from 300 to 720 (60 * 7 more) and the later step
    // from 10 to 115 frames (10 + 7 * 15).
    game.Ask(R"({"cmd":"move","x":)" + std::to_string(300 + 60 * (run % 8)) +
             R"(,"y":700,"frames":5})");
    game.Ask(R"({"cmd":"step","frames":)" + std::to_string(10 + 7 * run) + "}");
    Json hero = game.Ask(R"({"cmd":"snapshot"})").value("/snapshot/game/hero"_json_pointer, Json());
    ASSERT_TRUE(hero.is_object()) << "the game answers with the hero";
    // Every other run does not even wait for the answer: the write may be under way.
    bool waited = run % 2 == 0;
    // Once the pause is answered the new record must be on disk; without the answer the previous
    // one is equally valid, but never a mixture.
    if (waited) EXPECT_EQ(game.Ask(R"({"cmd":"pause"})")["ok"], true);
    else game.Send(R"({"cmd":"pause"})");
    game.Kill();

    std::string stored = StoredRecord();
    LevelSaveData record;
    std::string error;
    ASSERT_TRUE(LevelSaveData::Parse(stored, record, error)) << error << "\n" << stored;
    bool isNew = HoldsHero(record, hero);
    if (waited) EXPECT_TRUE(isNew) << stored;
    else EXPECT_TRUE(isNew || stored == previous) << stored;
    previous = stored;
  }
}

TEST_F(SaveKillTest, SIGTERMQuitsTheWayClosingTheWindowDoesAndSavesTheLevel) {
  GameProcess game(dir.string(), 7);
  game.Ask(R"({"cmd":"step","frames":2})");
  game.Ask(R"({"cmd":"invoke","path":"UI","component":"UIController","method":"OnStartClick"})");
  game.Ask(R"({"cmd":"step","frames":40})");
  Json hero = game.Ask(R"({"cmd":"snapshot"})").value("/snapshot/game/hero"_json_pointer, Json());
  ASSERT_TRUE(hero.is_object());
  // No frame is stepped between the snapshot and the signal, so the saved hero must equal the
  // snapshot's.
  int status = game.Signal(SIGTERM);  // while it waits for the next command
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean exit, not a kill";
  LevelSaveData record;
  std::string error;
  ASSERT_TRUE(LevelSaveData::Parse(StoredRecord(), record, error)) << error;
  EXPECT_TRUE(HoldsHero(record, hero));
}

}  // namespace
}  // namespace game
