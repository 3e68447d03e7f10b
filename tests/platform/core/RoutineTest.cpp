/*
 * Checks when coroutine routines resume and what ends them. Runner supplies the routines and a
 * log; a test hands one to StartRoutine, which runs it at once up to its first wait, then moves
 * time on through the context and reads how far the log has got. A routine lives only as long as
 * its behaviour is enabled, active and alive, and the returned handle tells whether it is still
 * running.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// The log belongs to the behaviour itself, so it may be read only while the runner exists.
class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  Routine Waits() {
    log.push_back("begin");
    co_await WaitSeconds(0.5f);
    log.push_back("scaled");
    co_await WaitRealSeconds(0.5f);
    log.push_back("real");
    co_await NextFrame();
    log.push_back("frame");
    co_await NextPhysicsStep();
    log.push_back("physics");
  }
  Routine Inner() {
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer");
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
  Routine DisablesItself() {
    log.push_back("before");
    // Ends this routine from inside its own body. The code carries on to the next wait and is
    // never resumed after it.
    SetEnabled(false);
    co_await NextFrame();
    log.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  test::EngineTestContext ctx;
  // Declared after ctx because its initialiser already creates a scene object, for which the
  // engine context has to be up.
  Runner* runner = SceneObject::Create("R")->AddComponent<Runner>();
};

TEST_F(RoutineTest, WaitsOnScaledAndRealTimeFramesAndPhysicsSteps) {
  runner->StartRoutine(runner->Waits());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
  ctx.Simulate(0.45f);
  EXPECT_EQ(runner->log.size(), 1u);
  // Brings the total to 0.55 s, past the 0.5 s wait; the real-time wait begins only now.
  ctx.Simulate(0.1f);
  EXPECT_EQ(runner->log.back(), "scaled");
  Time::SetTimeScale(0);  // real waits go on while paused
  // Covers the 0.5 s real wait and leaves time for one more frame, so the log moves past real to
  // frame.
  ctx.Simulate(0.55f);
  EXPECT_EQ(runner->log.back(), "frame");
  ctx.Simulate(1.0f);
  EXPECT_EQ(runner->log.back(), "frame") << "no physics steps while the time scale is 0";
  Time::SetTimeScale(1);
  ctx.Step(2);
  EXPECT_EQ(runner->log.back(), "physics");
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZero) {
  runner->StartRoutine(runner->Waits());
  Time::SetTimeScale(0);
  ctx.Simulate(2.0f);
  EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirst) {
  runner->StartRoutine(runner->Outer());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"inner"}));
  ctx.Step();
  // The outer routine continues in the same frame in which the inner one finishes, without waiting
  // for another.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"inner", "inner done", "outer"}));
}

TEST_F(RoutineTest, StopByHandleDisableDeactivateAndDestroyEndRoutines) {
  RoutineHandle h = runner->StartRoutine(runner->Forever());
  ctx.Step();
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  ctx.Step(3);
  // One tick came from the start and one from the single step; the three steps after Stop added
  // none.
  EXPECT_EQ(runner->log.size(), 2u);

  h = runner->StartRoutine(runner->Forever());
  runner->SetEnabled(false);
  EXPECT_FALSE(h.IsRunning());
  // Enabling again does not revive the stopped routine; it only allows the next one to start.
  runner->SetEnabled(true);

  h = runner->StartRoutine(runner->Forever());
  runner->GetObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  runner->GetObject().SetActive(true);

  h = runner->StartRoutine(runner->Forever());
  Destroy(&runner->GetObject());
  // The runner is gone after these steps, so the checks below use only the handle and the engine.
  ctx.Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(ctx.engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatDisablesItsBehaviourEndsSafely) {
  RoutineHandle h = runner->StartRoutine(runner->DisablesItself());
  EXPECT_FALSE(h.IsRunning());
  ctx.Step(2);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, InactiveBehaviourStartsNoRoutine) {
  runner->SetEnabled(false);
  RoutineHandle h = runner->StartRoutine(runner->Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, WaitUntilIsCheckedEachFrame) {
  bool ready = false;
  // Has to outlive the routine: a coroutine made from a lambda reaches its captures through the
  // lambda object.
  auto wait = [&]() -> Routine {
    co_await WaitUntil([&] { return ready; });
    runner->log.push_back("ready");
  };
  runner->StartRoutine(wait());
  ctx.Step(3);
  EXPECT_TRUE(runner->log.empty());
  ready = true;
  ctx.Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"ready"}));
}

}  // namespace
}  // namespace tl
