// Clip events raised by a playing animator: once per pass at the right time, however long the
// frame, and only from layers that show.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimatorPlayer.h"

namespace tl {
namespace {

using test::ClipShelf;
using test::EventNames;
using test::HoldClip;

constexpr float kEventFrame = 1.0f / 60.0f;

class AnimatorEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Run loops with an event in each half. Swing plays once and has events at both of its ends,
    // which are the edge cases for clamped playback.
    AnimationClip& run = shelf.Add(HoldClip("Run", 1.0f, true, 0));
    run.events = {{0.25f, "StepLeft"}, {0.75f, "StepRight"}};
    AnimationClip& swing = shelf.Add(HoldClip("Swing", 1.0f, false, 0));
    swing.events = {{0.0f, "SwingStart"}, {0.5f, "Hit"}, {1.0f, "SwingEnd"}};
  }

  // Builds a player with one state named S, whose rate follows the speed parameter. The extra text
  // lands just after the first layer in the layers array, so it must begin with a comma to add
  // another layer.
  std::unique_ptr<AnimatorPlayer> Player(std::string_view clip, std::string_view extra = "") {
    std::string json = R"({"parameters": [{"name": "speed", "type": "float", "default": 1}],
      "layers": [{"states": [{"name": "S", "clip": ")" +
                       std::string(clip) + R"(", "speedParameter": "speed"}]})" +
                       std::string(extra) + "]}";
    return std::make_unique<AnimatorPlayer>(shelf.Controller(json));
  }

  // Advances frame by frame, noting each event with the time at the end of its frame.
  std::vector<std::pair<std::string, float>> Run(AnimatorPlayer& player, float seconds,
                                                 float frame = kEventFrame) {
    std::vector<std::pair<std::string, float>> fired;
    int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      player.Advance(frame);
      // The time is computed as index times frame length, not summed up, so rounding errors do not
      // pile up over many frames.
      for (const std::string& name : EventNames(player)) fired.emplace_back(name, i * frame);
    }
    return fired;
  }

  ClipShelf shelf;
};

TEST_F(AnimatorEvents, FireOncePerLoopInTheFrameThatPassesThem) {
  auto player = Player("Run");
  auto fired = Run(*player, 2.0f);
  const std::pair<const char*, float> expected[] = {
      {"StepLeft", 0.25f}, {"StepRight", 0.75f}, {"StepLeft", 1.25f}, {"StepRight", 1.75f}};
  ASSERT_EQ(fired.size(), std::size(expected));
  for (size_t i = 0; i < fired.size(); ++i) {
    EXPECT_EQ(fired[i].first, expected[i].first);
    // Raised in the frame whose span holds the event time.
    EXPECT_GE(fired[i].second, expected[i].second - 1e-4f);
    EXPECT_LT(fired[i].second, expected[i].second + kEventFrame);
  }
}

TEST_F(AnimatorEvents, LongFramesStillFireWhatTheySkipped) {
  auto player = Player("Run");
  player->Advance(0.2f);
  EXPECT_TRUE(player->Events().empty());
  player->Advance(0.3f);  // 0.2 -> 0.5 passes 0.25
  EXPECT_EQ(EventNames(*player), std::vector<std::string>{"StepLeft"});
  player->Advance(0.3f);  // 0.5 -> 0.8 passes 0.75
  EXPECT_EQ(EventNames(*player), std::vector<std::string>{"StepRight"});
}

TEST_F(AnimatorEvents, ADeltaOverSeveralLoopsFiresEachEventOncePerLoopInOrder) {
  auto player = Player("Run");
  // Three whole loops give six events, and the remaining half second passes StepLeft once more.
  player->Advance(3.5f);
  std::vector<std::string> expected = {"StepLeft", "StepRight", "StepLeft", "StepRight",
                                       "StepLeft", "StepRight", "StepLeft"};
  EXPECT_EQ(EventNames(*player), expected);
  const auto& events = player->Events();
  // Event times are measured within the clip, so the step at 3.25 s reads 0.25.
  EXPECT_FLOAT_EQ(events.back().time, 0.25f);
}

TEST_F(AnimatorEvents, AClampedClipFiresItsEventsOnceIncludingTheEnd) {
  auto player = Player("Swing");
  // The clip ends after about 10 of the 30 frames. The other 20 hold its last pose and must not
  // raise SwingEnd again.
  auto fired = Run(*player, 3.0f, 0.1f);
  std::vector<std::string> names;
  for (const auto& f : fired) names.push_back(f.first);
  EXPECT_EQ(names, (std::vector<std::string>{"SwingStart", "Hit", "SwingEnd"}));
  EXPECT_NEAR(fired.front().second, 0.1f, 1e-4f);  // time 0 belongs to the first frame
}

TEST_F(AnimatorEvents, TheSpeedParameterScalesTheRate) {
  struct Case {
    float speed;
    size_t eventsInTwoSeconds;
  };
  // Two seconds at speed 1 are two loops of two events. Half speed covers one loop, and speed 0
  // never leaves the start.
  const Case cases[] = {{1, 4}, {2, 8}, {0.5f, 2}, {0, 0}};
  for (const Case& c : cases) {
    auto player = Player("Run");
    player->Parameters().SetFloat("speed", c.speed);
    EXPECT_EQ(Run(*player, 2.0f).size(), c.eventsInTwoSeconds) << "speed " << c.speed;
  }
}

TEST_F(AnimatorEvents, PlayingBackwardsFiresOncePerPassInReverseOrder) {
  auto player = Player("Run");
  // The start is given as a fraction of the clip, which equals seconds here because Run lasts 1 s.
  // Going back by 1 s wraps to 0.9 and stops short of reaching 0.75 a second time.
  player->Play("S", 0, 0.9f);
  player->Parameters().SetFloat("speed", -1);
  player->Advance(1.0f);  // 0.9 -> -0.1 passes 0.75, then 0.25
  EXPECT_EQ(EventNames(*player), (std::vector<std::string>{"StepRight", "StepLeft"}));
}

TEST_F(AnimatorEvents, LayersAtZeroWeightRaiseNothing) {
  // Shoot lasts 0.5 s, so any full second holds exactly two shots, whatever phase the layer is in
  // when its weight is raised.
  AnimationClip& shoot = shelf.Add(HoldClip("Shoot", 0.5f, true, 0, "Arm"));
  shoot.events = {{0.1f, "Shot"}};
  auto player = Player("Run", R"(, {"name": "Upper", "weight": 0,
      "states": [{"name": "Aim", "clip": "Shoot"}]})");
  auto fired = Run(*player, 1.0f);
  for (const auto& f : fired) EXPECT_NE(f.first, "Shot");
  // A small weight is enough: events depend on the layer showing at all, not on it outweighing the
  // base.
  player->SetLayerWeight(1, 0.3f);
  fired = Run(*player, 1.0f);
  EXPECT_EQ(std::count_if(fired.begin(), fired.end(), [](auto& f) { return f.first == "Shot"; }),
            2);
}

TEST_F(AnimatorEvents, ABlendTreeRaisesTheEventsOfItsStrongestMotionOnly) {
  AnimationClip& idle = shelf.Add(HoldClip("Idle", 1.0f, true, 0));
  idle.events = {{0.5f, "Breathe"}};
  auto controller = shelf.Controller(R"({
    "parameters": [{"name": "x", "type": "float"}, {"name": "y", "type": "float"}],
    "layers": [{"states": [{"name": "Move", "blend": {"type": "2d", "x": "x", "y": "y",
      "motions": [{"clip": "Idle", "at": [0, 0]}, {"clip": "Run", "at": [0, 1]}]}}]}]})");
  AnimatorPlayer player(controller);
  // At 0.8 the point lies nearer to Run at (0, 1), and at 0.1 nearer to Idle at (0, 0). Each
  // advance covers a whole loop, so both clips pass their events and only the weights decide which
  // are raised.
  player.Parameters().SetFloat("y", 0.8f);
  player.Advance(1.0f);
  EXPECT_EQ(EventNames(player), (std::vector<std::string>{"StepLeft", "StepRight"}));
  player.Parameters().SetFloat("y", 0.1f);
  player.Advance(1.0f);
  EXPECT_EQ(EventNames(player), std::vector<std::string>{"Breathe"});
}

}  // namespace
}  // namespace tl
