/*
 * Checks how a Singleton finds its instance among the scene's components: an active one is
 * preferred, an inactive one will do, and none gives null. Having several is reported in the log,
 * so the tests read the result and the captured lines together. The found instance is kept for
 * later calls and looked up anew once it has died.
 */
#include <gtest/gtest.h>

#include "game/Singleton.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTestContext.h"

namespace game {
namespace {

class WaveManagerLike : public Singleton<WaveManagerLike> {};
class PopupLike : public Singleton<PopupLike> {};

class SingletonTest : public ::testing::Test {
 protected:
  // Both types need a registered name before a component of theirs is added; the log messages
  // quote these names, not the C++ ones.
  void SetUp() override {
    tl::Types::Component<WaveManagerLike>("FakeWaveManager");
    tl::Types::Component<PopupLike>("FakeSavePopup");
  }
  tl::test::EngineTestContext ctx;
  tl::LogCapture log;

  WaveManagerLike* Make(const char* name, bool active) {
    tl::SceneObject* o = tl::SceneObject::Create(name);
    auto* w = o->AddComponent<WaveManagerLike>();
    o->SetActive(active);
    return w;
  }
};

TEST_F(SingletonTest, OfSeveralTheFirstActiveOneWinsWithAnInformationLine) {
  Make("First", false);
  WaveManagerLike* second = Make("Second", true);
  // The first object is inactive and passed over, though the count of 2 in the message includes
  // it.
  EXPECT_EQ(WaveManagerLike::Instance(), second);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, tl::LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text,
            "Multiple Instances type of FakeWaveManager | Count - 2\nSet Instance with name - Second");
  EXPECT_EQ(WaveManagerLike::Instance(), second);
  // A second search would have logged the message again, so one line shows that none was made.
  EXPECT_EQ(log.Lines().size(), 1u) << "the instance is cached";
}

TEST_F(SingletonTest, AllInactiveTakesTheFirstWithAWarning) {
  WaveManagerLike* first = Make("First", false);
  Make("Second", false);
  EXPECT_EQ(WaveManagerLike::Instance(), first);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, tl::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text,
            "Multiple Instances type of FakeWaveManager | Count - 2\nSet Instance with name - First");
}

TEST_F(SingletonTest, OneInactiveInstanceIsFoundSilentlyAndFoundAgainAfterItDied) {
  tl::SceneObject* o = tl::SceneObject::Create("Popup");
  auto* popup = o->AddComponent<PopupLike>();
  o->SetActive(false);
  EXPECT_EQ(PopupLike::Instance(), popup);
  EXPECT_TRUE(log.Lines().empty());
  // The cached instance dies here. The next call must return null rather than the old pointer, and
  // that miss must not be remembered, since the popup created afterwards has to be found.
  tl::Destroy(o);
  ctx.Step();
  EXPECT_EQ(PopupLike::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("No have Instances type of FakeSavePopup"));
  auto* fresh = tl::SceneObject::Create("Popup2")->AddComponent<PopupLike>();
  EXPECT_EQ(PopupLike::Instance(), fresh);
}

}  // namespace
}  // namespace game
