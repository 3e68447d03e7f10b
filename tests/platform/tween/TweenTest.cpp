/*
 * Tests single tweens made through a TweenManager: which value they write at a given time, when
 * callbacks fire, and what becomes of them when they, their target or their manager goes away. A
 * Tween is a handle, so calls on one whose tween has ended must do nothing. Kill stops a tween
 * where it stands, while Complete first takes it to its end. Run moves the fixture's manager
 * forward; direct Update calls pass scaled and real time separately. The Note callbacks record the
 * order of events in log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "platform/core/Object.h"

namespace tl::test {
namespace {

using ::testing::ElementsAre;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ReachesTheEndExactlyAndEnds) {
  Tween t = Float(10, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_TRUE(t.IsActive());
  // This step overshoots: 0.75 + 0.3 is 1.05 s, which would give 10.5 if the time were not held at
  // the end.
  tweens.Update(0.3f, 0.3f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // More time after the end shows that the callbacks don't fire twice.
  Run(1);
  EXPECT_THAT(log, ElementsAre("complete", "kill"));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Float(1, 1);
  Run(0.5f);
  // OutQuad at 0.5 is 1 - 0.5 squared = 0.75.
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
  Float(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
  Run(0.25f);
  EXPECT_TRUE(log.empty());
  value = 6;  // moved by someone else during the delay
  Run(0.25f);
  EXPECT_THAT(log, ElementsAre("start"));
  EXPECT_FLOAT_EQ(value, 6);
  // Halfway from the new start of 6 to 10 is 8. A start read on creation would have been 0 and
  // given 5.
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, RelativeAndFrom) {
  value = 4;
  // Relative adds the given value to the start: 4 + 2 = 6.
  Float(2, 1).SetRelative().SetEase(Ease::Linear);
  Run(1);
  EXPECT_FLOAT_EQ(value, 6);

  // From swaps the ends, so the tween starts at 0 and runs back to the 6 that value held.
  Float(0, 1).From().SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(value, 0) << "From jumps at once";
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 3);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 6);

  // Combined, the offset is applied to the current value to find the start: 6 - 6 = 0, and the
  // tween returns to 6.
  Float(-6, 1).SetRelative().From();
  EXPECT_FLOAT_EQ(value, 0);
  Run(1);
  EXPECT_FLOAT_EQ(value, 6);
}

// One row of the loop table: the time in seconds at which a tween from 0 to 10, one second per
// loop, is sampled.
struct LoopCase {
  LoopType type;
  int loops;
  float at;
  float expected;
};

TEST_F(TweenTest, Loops) {
  // Restart at 1.25 is a quarter into its second loop, 2.5, and Yoyo is a quarter of the way back,
  // 7.5. Yoyo ends at 0 after an even number of loops and at 10 after an odd one. Incremental adds
  // 10 per loop, so 1.5 gives 10 + 5 = 15.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 0.5f, 5},
      {LoopType::Restart, 2, 1.25f, 2.5f},
      {LoopType::Restart, 2, 3, 10},
      {LoopType::Yoyo, 2, 1.25f, 7.5f},
      {LoopType::Yoyo, 2, 3, 0},
      {LoopType::Yoyo, 3, 3, 10},
      {LoopType::Incremental, 3, 1.5f, 15},
      {LoopType::Incremental, 3, 5, 30},
      {LoopType::Yoyo, -1, 5.25f, 7.5f},
      {LoopType::Restart, -1, 7.5f, 5},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
    value = 0;
    Tween t = Float(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Run(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4);
    // A loop lasts one second, so a finite tween is over once the time reaches its loop count. A
    // negative count never ends.
    EXPECT_EQ(t.IsActive(), c.loops < 0 || c.at < c.loops);
    // The endless cases would otherwise keep writing value during later ones.
    t.Kill();
  }
}

TEST_F(TweenTest, CompletingAnEndlessTweenStopsAtTheEndOfItsLoop) {
  Tween t = Float(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("c"));
  Run(1.25f);  // on the way back
  // The second loop runs from 10 back to 0, so the end of the current loop is 0, not 10.
  t.Complete();
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_THAT(log, ElementsAre("c"));
}

TEST_F(TweenTest, ValueTypes) {
  int count = 0;
  tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
  Color color = Color::Black();
  tweens.To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear);
  Quat rotation = Quat::Euler(0, 350, 0);
  tweens.To<Quat>([&] { return rotation; }, [&](Quat q) { rotation = q; }, Quat::Euler(0, 10, 0), 1)
      .SetEase(Ease::Linear);
  // At 0.375 the int is at 3.75, which must round to 4 rather than be cut to 3. Green is 0.5 *
  // 0.375 = 0.1875 and alpha falls from 1 to 0.625. The rotation covers 20 degrees from 350, so it
  // stands at 357.5.
  Run(0.375f);
  EXPECT_EQ(count, 4);
  EXPECT_FLOAT_EQ(color.g, 0.1875f);
  EXPECT_FLOAT_EQ(color.a, 0.625f);
  EXPECT_NEAR(Quat::Angle(rotation, Quat::Euler(0, 357.5f, 0)), 0, 0.05f) << "the short way";
  Run(0.625f);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(color, Color(1, 0.5f, 0, 0));
  EXPECT_NEAR(Quat::Angle(rotation, Quat::Euler(0, 10, 0)), 0, 0.05f);
}

TEST_F(TweenTest, EachClockDrivesItsOwnTweens) {
  float scaled = 0, real = 0, physics = 0;
  // Capturing v by reference binds to the caller's float itself, so the lambdas stay valid after
  // make has returned.
  auto make = [&](float& v, TweenUpdate u) {
    tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(u);
  };
  make(scaled, TweenUpdate::ScaledTime);
  make(real, TweenUpdate::RealTime);
  make(physics, TweenUpdate::PhysicsStep);
  tweens.Update(0, 0.25f);  // time scale 0
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(real, 0.25f);
  EXPECT_EQ(physics, 0);
  // A physics step moves only the tween on that clock, and Update leaves that one alone.
  tweens.PhysicsStep(0.125f);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(real, 0.25f);
  EXPECT_FLOAT_EQ(physics, 0.125f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.75f);
  EXPECT_FLOAT_EQ(physics, 0.125f);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
  Float(1, 0.25f)
      .SetDelay(0.125f)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  Run(1);
  // The step that ends the delay shows the start.
  EXPECT_THAT(log, ElementsAre("start", "update", "update", "update", "complete", "kill"));
}

TEST_F(TweenTest, KillAndCompleteByHandle) {
  Tween killed = Float(10, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(0.5f);
  float at = value;
  // Kill leaves the value where it was and runs OnKill but not OnComplete.
  killed.Kill();
  Run(1);
  EXPECT_EQ(value, at);
  EXPECT_THAT(log, ElementsAre("kill"));

  log.clear();
  Tween completed = Float(20, 1).SetDelay(1).OnStart(Note("start")).OnComplete(Note("complete"));
  // Completing during the delay still reports the start first, then goes straight to the end
  // value.
  completed.Complete();
  EXPECT_EQ(value, 20);
  EXPECT_THAT(log, ElementsAre("start", "complete"));

  // An ended tween's handle does nothing.
  completed.Complete();
  completed.Kill(true);
  completed.Play();
  completed.SetEase(Ease::InBack).OnComplete(Note("again"));
  EXPECT_FALSE(completed.IsActive());
  EXPECT_FALSE(completed.IsPlaying());
  EXPECT_THAT(log, ElementsAre("start", "complete"));

  // A default handle refers to no tween. Setters must still return something that can be chained.
  Tween empty;
  empty.SetDelay(1).Kill();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, PauseAndPlay) {
  Tween t = Float(1, 1).SetEase(Ease::Linear);
  Run(0.25f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  // Time spent paused doesn't count: 0.25 s before and 0.25 s after make 0.5.
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, DelayedCall) {
  int calls = 0;
  tweens.Delay(0.5f, [&] { ++calls; });
  // Adding 100 makes a cancelled call that fires anyway stand out in the total.
  Tween cancelled = tweens.Delay(0.5f, [&] { calls += 100; });
  Run(0.375f);
  EXPECT_EQ(calls, 0);
  cancelled.Kill();
  Run(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetStopsTheTweenSilently) {
  auto owner = std::make_unique<Object>();
  Tween t = Float(10, 1)
                .SetTarget(*owner)
                .OnUpdate(Note("update"))
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
  Run(0.25f);
  float at = value;
  owner.reset();
  // The handle reports the end right after the target's death, with no update in between.
  EXPECT_FALSE(t.IsActive());
  log.clear();
  Run(1);
  t.Complete();
  EXPECT_EQ(value, at);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTarget) {
  Object a, b;
  float other = 0;
  Float(10, 1).SetTarget(a).SetEase(Ease::Linear).OnComplete(Note("a1")).OnKill(Note("kill a1"));
  Position({1, 1, 1}, 1).SetTarget(a).OnComplete(Note("a2"));
  tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 5, 1).SetTarget(b);
  Run(0.5f);

  // Both tweens of a end without completing, so "a2" and "a1" are missing from the log and value
  // stays at the halfway mark.
  EXPECT_EQ(tweens.Kill(&a, false), 2);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_THAT(log, ElementsAre("kill a1"));
  EXPECT_EQ(tweens.Kill(&a, true), 0) << "already gone";
  EXPECT_EQ(tweens.ActiveCount(), 1u);

  // With true the tween of b goes to its end value before it is removed.
  EXPECT_EQ(tweens.Kill(&b, true), 1);
  EXPECT_FLOAT_EQ(other, 5);
}

TEST_F(TweenTest, KillingFromCallbacks) {
  // Declared ahead of the tweens so that the callbacks can capture the handles by reference.
  Tween victim, self;
  int victimUpdates = 0;
  // Runs before the victim in the same update and kills it before its turn.
  Tween killer = tweens.Delay(0.125f, [&] { victim.Kill(); });
  victim = Position({1, 0, 0}, 1).OnUpdate([&] { ++victimUpdates; });
  self = Float(1, 1).OnUpdate([&] { self.Kill(); }).OnComplete(Note("self complete"));
  Run(0.125f);
  EXPECT_FALSE(killer.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FALSE(self.IsActive());
  // The killer was created first and so runs first. The victim, still due in the same update, must
  // be skipped without a single call to OnUpdate.
  EXPECT_EQ(victimUpdates, 0);
  float at = value;
  Run(1);
  EXPECT_EQ(value, at);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensMadeInACallbackStartWithTheNextUpdate) {
  float second = 0;
  Tween spawned;
  Float(1, 0.25f).OnComplete([&] {
    spawned = tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 0.5f)
                  .SetEase(Ease::Linear);
    spawned.OnComplete(Note("spawned done"));
  });
  Run(0.25f);
  EXPECT_TRUE(spawned.IsActive());
  // The spawned tween gets no time from the update that created it. After another 0.25 s of its
  // 0.5 s it stands at 0.5.
  EXPECT_EQ(second, 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(second, 0.5f);
  Run(0.25f);
  EXPECT_THAT(log, ElementsAre("spawned done"));
}

TEST_F(TweenTest, CompletingATargetFromItsOwnCallbackIsSafe) {
  Object target;
  // The callback completes the other tween from inside this one's completion, so "second" is
  // logged before "first". This tween is already completing and must not be completed again.
  Float(1, 0.25f).SetTarget(target).OnComplete([&] {
    // Finishing one tween finishes every other tween of the same target too.
    tweens.Kill(&target, true);
    log.push_back("first");
  });
  Position({2, 0, 0}, 10).SetTarget(target).OnComplete([&] {
    Float(5, 1).SetTarget(target);  // made while killing: survives
    log.push_back("second");
  });
  Run(0.25f);
  EXPECT_THAT(log, ElementsAre("second", "first"));
  EXPECT_EQ(position, Vec3(2, 0, 0));
  // The one left is the tween created inside the second callback, which the kill in progress must
  // not pick up.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, HandlesOutliveTheManager) {
  Tween t;
  {
    // The manager dies at the end of this scope while t still refers to its tween. The handle must
    // then report inactive, and OnKill isn't run, neither by the destruction nor by the later
    // Kill.
    TweenManager local;
    t = local.To<float>([] { return 0.0f; }, [](float) {}, 1, 1).OnKill(Note("kill"));
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tl::test
