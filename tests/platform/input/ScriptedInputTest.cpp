/*
 * Plays scripted commands through the InputSystem and checks on which frame each one takes effect.
 * Commands are queued by chained calls on Script(), and every engine step advances them by a
 * frame. The resulting state is read exactly as it would be for real input.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

class ScriptedInputTest : public ::testing::Test {
 protected:
  ScriptedInputTest()
      : input(*ctx.engine().AddSystem(std::make_unique<InputSystem>(), system_order::kInput)) {}

  // The pointer each frame: held flag and position, for `frames` frames.
  std::vector<std::pair<bool, Vec2>> Record(int frames) {
    std::vector<std::pair<bool, Vec2>> out;
    for (int i = 0; i < frames; ++i) {
      ctx.Step();
      out.emplace_back(input.Primary().held, input.Primary().position);
    }
    return out;
  }

  // Declared before input, whose initialiser already uses it.
  test::EngineTestContext ctx;
  InputSystem& input;
};

TEST_F(ScriptedInputTest, EachCommandTakesTheNextFrameAndMovesSpreadOverFrames) {
  input.Script().Press({100, 100}).MoveTo({200, 100}, 4).Wait(1).Release();
  using P = std::pair<bool, Vec2>;
  // The press takes one frame, the move four at 25 units each, the wait one and the release one.
  // That makes seven, so the eighth frame finds the script idle and the pointer where it was left.
  EXPECT_EQ(Record(8), (std::vector<P>{{true, {100, 100}},
                                       {true, {125, 100}},
                                       {true, {150, 100}},
                                       {true, {175, 100}},
                                       {true, {200, 100}},
                                       {true, {200, 100}},
                                       {false, {200, 100}},
                                       {false, {200, 100}}}));
  EXPECT_TRUE(input.Script().Idle());
}

TEST_F(ScriptedInputTest, CommandsAddedLaterStartInTheNextFrame) {
  // Idle frames first: the script starts from when a command is added, not from the engine's first
  // frame.
  ctx.Step(5);
  input.Script().Tap({40, 40});
  ctx.Step();
  EXPECT_TRUE(input.Primary().pressed);
  EXPECT_FALSE(input.Primary().released);
  ctx.Step();
  EXPECT_TRUE(input.Primary().released) << "a tap releases in the frame after the press";
}

TEST_F(ScriptedInputTest, HoldKeyHoldsForTheGivenFrames) {
  input.Script().HoldKey(Key::A, 3);
  int held = 0;
  // Six frames for a hold of three, so a key let go too late is noticed too.
  for (int i = 0; i < 6; ++i) {
    ctx.Step();
    held += input.KeyHeld(Key::A);
  }
  EXPECT_EQ(held, 3);
}

}  // namespace
}  // namespace tl
