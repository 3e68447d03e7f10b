/*
 * Plays two levels of a headless game purely through automation commands, each written as one line
 * of JSON. Ask hands a line to the server and checks that the reply reports success;
 * ExpectSnapshot asks for a fresh snapshot and searches its text. SetUp starts the engine at scene
 * 0, so the first steps in the script carry the game on into the Game scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/AutomationServer.h"
#include "platform/core/LogCapture.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

// The script of docs/automation.md, "Win and lose levels through invoked methods".
class AutomationFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ctx.engine().Start(0)); }

  std::string Ask(const std::string& line) {
    std::string answer = server.Handle(line);
    // A failed check does not stop the script: the line and its answer are printed and the next
    // command still runs.
    EXPECT_NE(answer.find(R"("ok":true)"), std::string::npos) << line << " -> " << answer;
    return answer;
  }
  void ExpectSnapshot(const std::string& member) {
    std::string snapshot = Ask(R"({"cmd":"snapshot"})");
    EXPECT_NE(snapshot.find(member), std::string::npos) << member << " in " << snapshot;
  }

  // Declaration order matters: the log exists before the context loads the project, and the server
  // comes last because it takes the engine and the script from ctx.
  tl::LogCapture log;
  tl::test::GameTestContext ctx;
  tl::AutomationServer server{ctx.engine(), &ctx.Script()};
};

TEST_F(AutomationFlowTest, AScriptWinsALevelThenLosesTheNext) {
  Ask(R"({"cmd":"step","frames":3})");
  ExpectSnapshot(R"("scene":"Game")");
  ExpectSnapshot(R"("state":"Menu","level":1)");
  ExpectSnapshot(R"("alive":true)");

  Ask(R"({"cmd":"invoke","path":"UI","component":"UIController","method":"OnStartClick"})");
  Ask(R"({"cmd":"invoke","path":"Game","component":"Game","method":"CompleteLevel"})");
  Ask(R"({"cmd":"step","frames":150})");
  ExpectSnapshot(R"("state":"Win")");
  ExpectSnapshot(R"("storedMoney":15)");
  ExpectSnapshot(R"("openPanels":["Win Panel"])");
  // The stored number is one below the level shown: 1 here, while the next menu reports level 2.
  EXPECT_NE(Ask(R"({"cmd":"prefs_get","key":"level"})").find(R"("value":1)"), std::string::npos);
  Ask(R"({"cmd":"click","path":"UI/Safe Area/Win Panel/Card/Button"})");
  Ask(R"({"cmd":"step","frames":2})");
  ExpectSnapshot(R"("state":"Menu","level":2)");

  Ask(R"({"cmd":"invoke","path":"UI","component":"UIController","method":"OnStartClick"})");
  Ask(R"({"cmd":"invoke","path":"Game","component":"Game","method":"PlayerDie"})");
  Ask(R"({"cmd":"step","frames":200})");  // the death's slow motion stretches the 2 s
  ExpectSnapshot(R"("state":"Lose")");
  ExpectSnapshot(R"("openPanels":["Lose Panel"])");
  ExpectSnapshot(R"("event":"level_failed","level_number":2)");
  // Losing leaves the stored 1 alone, so the button leads back to level 2.
  EXPECT_NE(Ask(R"({"cmd":"prefs_get","key":"level"})").find(R"("value":1)"), std::string::npos);
  Ask(R"({"cmd":"click","path":"UI/Safe Area/Lose Panel/Card/Button"})");
  Ask(R"({"cmd":"step","frames":2})");
  ExpectSnapshot(R"("state":"Menu","level":2)");
  EXPECT_EQ(log.Count(tl::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
