/*
 * Pins down how a Sequence drives tweens, intervals, callbacks and nested sequences along a single
 * playhead. Appending hands a tween over: it then moves only as the playhead crosses its span, and
 * it ends when the sequence is killed or completed. The tests build a timeline, move time with
 * Run, and compare the fixture's value, position and log at chosen moments. The later ones cover
 * who owns a child, targets that die, and callbacks that alter the sequence they run in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Object.h"

namespace tl::test {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public TweenFixture {
 protected:
  // Linear easing keeps values proportional to time, so the expected numbers can be worked out by
  // hand.
  Tween Linear(float end, float duration) { return Float(end, duration).SetEase(Ease::Linear); }
};

TEST_F(SequenceTest, AppendedTweensPlayInTurnFromWhereTheLastEnded) {
  Sequence s = tweens.NewSequence().Append(Linear(10, 1)).Append(Linear(20, 1));
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "children run only through the sequence";
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  // At 1.5 s the second child is halfway. It took its start from where the first one ended, so the
  // value is 10 + (20 - 10) * 0.5 = 15.
  Run(1);
  EXPECT_FLOAT_EQ(value, 15);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalsAndCallbacks) {
  float inserted = 0;
  Tween late = tweens.To<float>([&] { return inserted; }, [&](float v) { inserted = v; }, 1, 0.25f)
                   .SetEase(Ease::Linear);
  // The order of calls matters. Join lines up with the tween appended just before it, and Insert
  // places its tween at 0.5 on the timeline as it stands, which PrependInterval then shifts to
  // 0.75 with the rest.
  tweens.NewSequence()
      .Append(Linear(1, 1))                                   // 0.25 .. 1.25
      .Join(Position({1, 0, 0}, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
      .AppendInterval(0.5f)                                   // 1.25 .. 1.75
      .AppendCallback(Note("callback"))                       // 1.75
      .Insert(0.5f, late)                                     // 0.75 .. 1.0
      .PrependInterval(0.25f)                                 // moves the first five
      .OnComplete(Note("complete"));
  Run(0.25f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(position.x, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(position.x, 1);
  EXPECT_EQ(inserted, 0);
  Run(0.125f);
  EXPECT_FLOAT_EQ(inserted, 0.5f) << "inserted at 0.5, before the prepended interval";
  // This reaches 1.625 s, past the end of the first tween at 1.25 but short of the callback at
  // 1.75.
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_TRUE(log.empty());
  Run(0.125f);
  EXPECT_THAT(log, ElementsAre("callback", "complete"));
}

TEST_F(SequenceTest, ChildCallbacksFireWhenThePlayheadPassesThem) {
  tweens.NewSequence()
      .Append(Linear(1, 0.5f).OnStart(Note("a start")).OnComplete(Note("a done")))
      .Append(Linear(2, 0.5f).OnStart(Note("b start")).OnComplete(Note("b done")))
      .OnComplete(Note("sequence done"));
  Run(0.25f);
  EXPECT_THAT(log, ElementsAre("a start"));
  // The playhead lands exactly on the border at 0.5: the first child completes before the second
  // one starts, within the same step.
  Run(0.25f);
  EXPECT_THAT(log, ElementsAre("a start", "a done", "b start"));
  Run(0.5f);
  EXPECT_THAT(log, ElementsAre("a start", "a done", "b start", "b done", "sequence done"));
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplay) {
  Sequence s = tweens.NewSequence()
                   .Append(Linear(10, 1))
                   .AppendCallback(Note("end"))
                   .SetLoops(2, LoopType::Restart);
  // The second loop is 0.25 s in, so the value is 2.5. The child must reuse the start of 0 from
  // the first loop; reading it anew would give 10 and leave nothing to animate.
  Run(1.25f);
  EXPECT_FLOAT_EQ(value, 2.5f) << "restarted from the first loop's start";
  EXPECT_THAT(log, ElementsAre("end"));
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_THAT(log, ElementsAre("end", "end"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwardsAndCrossEachCallbackOnce) {
  tweens.NewSequence()
      .AppendCallback(Note("start"))
      .Append(Linear(10, 1))
      .AppendCallback(Note("end"))
      .SetLoops(3, LoopType::Yoyo);
  // The turn at 1 s fires "end" once, not again on the way back, and the value has come down from
  // 10 to 7.5. The turn at 2 s does the same for "start", so three passes log four entries.
  Run(1.25f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_THAT(log, ElementsAre("start", "end"));
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 0);
  Run(1);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_THAT(log, ElementsAre("start", "end", "start", "end"));
}

TEST_F(SequenceTest, EndlessRestartKeepsRunningWithAHugeStep) {
  Sequence s = tweens.NewSequence()
                   .Append(Linear(10, 0.5f))
                   .Append(Linear(0, 0.5f))
                   .SetLoops(-1, LoopType::Restart);
  // One update covers three whole loops of 1 s and 0.25 s of the fourth, which is halfway up the
  // first child.
  tweens.Update(3.25f, 3.25f);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, KillingATargetTakesOnlyItsTweensOutOfASequence) {
  Object a, b;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(10, 1).SetTarget(a).OnKill(Note("a killed")))
                   .Join(Position({4, 0, 0}, 1).SetEase(Ease::Linear).SetTarget(b))
                   .OnComplete(Note("sequence done"));
  Run(0.5f);
  // Kill counts just the tween aimed at a. The value stays at 5, while the joined tween and the
  // sequence itself run on to their end.
  EXPECT_EQ(tweens.Kill(&a), 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FLOAT_EQ(position.x, 4);
  EXPECT_THAT(log, ElementsAre("a killed", "sequence done"));
}

TEST_F(SequenceTest, KillingOrCompletingTheSequenceEndsItsChildren) {
  Tween first = Linear(10, 1).OnComplete(Note("first done")).OnKill(Note("first killed"));
  Sequence s = tweens.NewSequence().Append(first).Append(Linear(20, 1)).AppendCallback(Note("cb"));
  Run(0.5f);
  // A copy is a second handle to the same sequence, so it turns inactive together with s.
  Sequence copy = s;
  s.Complete();
  EXPECT_FLOAT_EQ(value, 20);
  // Completing plays the rest of the timeline first, and the kill callbacks of the children come
  // after it.
  EXPECT_THAT(log, ElementsAre("first done", "cb", "first killed"));
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(copy.IsActive());

  log.clear();
  Tween child = Linear(0, 1).OnKill(Note("child killed"));
  Sequence killed = tweens.NewSequence().Append(child).OnComplete(Note("never"));
  Run(0.5f);
  killed.Kill();
  Run(1);
  // The child started from 20 and was halfway to 0 when the sequence was killed, so it stays at
  // 10.
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(child.IsActive());
  EXPECT_THAT(log, ElementsAre("child killed"));
}

TEST_F(SequenceTest, RefusesLoopsOfOwnership) {
  LogCapture logs;
  Sequence outer = tweens.NewSequence();
  Sequence inner = tweens.NewSequence();
  outer.Append(inner);
  inner.Append(outer);
  outer.Append(outer);
  Tween t = Linear(1, 1);
  inner.Append(t);
  outer.Append(t);
  // The three refusals are outer inside inner, which would close a cycle, outer inside itself, and
  // t, which inner already owns. The count is taken before the endless tween below, whose append
  // logs as well.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 3);

  Tween endless = Position({1, 0, 0}, 1).SetLoops(-1);
  outer.Append(endless);
  EXPECT_TRUE(logs.Contains("endless"));
  Run(3);
  EXPECT_FALSE(outer.IsActive()) << "the endless child played once";
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(SequenceTest, NestedSequencesShareThePlayhead) {
  Sequence inner = tweens.NewSequence().Append(Linear(10, 0.5f)).Append(Linear(0, 0.5f));
  // One pass lasts 1.5 s: position until 0.5, inner up until 1, inner down until 1.5. The yoyo
  // then runs back from 1.5 to 3, so the check at 1.75 s sees the playhead at 1.25, where the
  // value is 5.
  tweens.NewSequence().Append(Position({1, 0, 0}, 0.5f)).Append(inner).SetLoops(2, LoopType::Yoyo);
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 5);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 5);  // inner's second half, on its way to 0
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 0);
  Run(0.25f);  // outer's yoyo comes back through inner's second half
  EXPECT_FLOAT_EQ(value, 5);
  Run(1.25f);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(position, Vec3());
}

TEST_F(SequenceTest, ADestroyedTargetStopsTheSequenceSilently) {
  auto owner = std::make_unique<Object>();
  Sequence s = tweens.NewSequence()
                   .Append(Linear(10, 1))
                   .AppendCallback(Note("callback"))
                   .OnKill(Note("killed"))
                   .SetTarget(*owner);
  Run(0.5f);
  // The target belongs to the sequence itself, so its death stops the children too. Not even
  // OnKill is called.
  owner.reset();
  Run(1);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksMayChangeTheirSequence) {
  // The handle is declared before it is assigned so that the callback can capture it by reference.
  Sequence s;
  s = tweens.NewSequence().AppendCallback([&] {
    s.Append(Linear(4, 0.5f));
    s.AppendCallback(Note("added while playing"));
  });
  // The callback fires at time 0 and the added tween uses the time of that same step: 0.25 s of
  // 0.5 s gives 2 out of 4.
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 2);
  Run(0.25f);
  EXPECT_THAT(log, ElementsAre("added while playing"));
  EXPECT_FALSE(s.IsActive());

  log.clear();
  Sequence k;
  // The second callback sits at the same time as the first, yet a kill from the first must keep it
  // from firing.
  k = tweens.NewSequence()
          .AppendCallback([&] { k.Kill(); })
          .AppendCallback(Note("after the kill"))
          .Append(Linear(100, 1));
  Run(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(SequenceTest, DelayAndOwnEase) {
  tweens.NewSequence()
      .Append(Linear(10, 1))
      .SetDelay(0.5f)
      .SetEase(Ease::InQuad)
      .OnStart(Note("start"));
  Run(0.375f);
  EXPECT_TRUE(log.empty());
  // At 1 s the delay has used 0.5 s and the sequence is half done. InQuad moves the playhead to
  // 0.25, where the linear child is at 2.5.
  Run(0.625f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_THAT(log, ElementsAre("start"));
}

}  // namespace
}  // namespace tl::test
