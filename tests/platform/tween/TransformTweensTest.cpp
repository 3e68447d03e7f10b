// The shortcuts on scene objects, driven by the engine's frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

using ::testing::ElementsAre;

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Something with a colour, as images and sprites have.
class Tint : public Component {
 public:
  Color color = Color::White();
};

// Something with an alpha of its own, as canvas groups have.
class Group : public Component {
 public:
  float alpha = 1;
};

// Fails the build if a plain color or alpha member stops being enough for the tween shortcuts to
// accept a component.
static_assert(ColorTarget<Tint> && AlphaTarget<Group>);

// Reads a transform's x before and after the frame's tween phase.
class Watcher : public Behaviour {
 public:
  // Adds the first of two readings per frame; LateInFrame adds the second, so even indices in seen
  // come from before the tweens move.
  void EveryFrame() override { seen.push_back(GetTransform().Position().x); }
  void LateInFrame() override { seen.push_back(GetTransform().Position().x); }
  std::vector<float> seen;
};

// Gives the item a parent that is moved and turned, so world and local coordinates differ and
// mixing them up yields wrong numbers. Declaration order matters: engine needs ctx, item needs
// parent, and t needs item. Because log comes before ctx, it is destroyed after it, and callbacks
// that push to log don't outlive it there.
class TransformTweensTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  test::EngineTestContext ctx;
  Engine& engine = ctx.engine();
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* item = SceneObject::Create("Item", parent);
  Transform& t = item->GetTransform();

  void SetUp() override {
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  }
};

TEST_F(TransformTweensTest, TheSystemIsInstalledOnFirstUse) {
  // This must come before any Tweens call, since the first one adds the system to the engine.
  EXPECT_EQ(engine.GetSystem<TweenSystem>(), nullptr);
  Tweens::Move(t, {1, 2, 3}, 1);
  EXPECT_EQ(&Tweens::Manager(), &engine.GetSystem<TweenSystem>()->Manager());
}

TEST_F(TransformTweensTest, MovesRotationsAndScalesInWorldOrLocalSpace) {
  Tweens::Move(t, {10, 0, 5}, 0.5f);
  Tweens::LocalRotate(t, Vec3{0, 0, 90}, 0.5f);
  Tweens::Scale(t, 2, 0.5f);
  ctx.Simulate(0.5f);
  ExpectNear(t.Position(), {10, 0, 5});
  // The target lies 5 along world Z from the parent. With the parent turned 90 degrees about Y,
  // its local X points along world -Z, so the offset is -5 on local X.
  ExpectNear(t.LocalPosition(), {-5, 0, 0});  // the parent faces +X
  EXPECT_LT(Quat::Angle(t.LocalRotation(), Quat::Euler(0, 0, 90)), 0.01f);
  ExpectNear(t.LocalScale(), {2, 2, 2});

  Tweens::LocalMove(t, {0, 1, 0}, 0.5f);
  Tweens::Rotate(t, Vec3{0, 0, 0}, 0.5f);
  ctx.Simulate(0.5f);
  // The parent's turn about Y leaves the up axis alone, so local (0, 1, 0) is just 1 above the
  // parent at (10, 0, 0).
  ExpectNear(t.Position(), {10, 1, 0});
  EXPECT_LT(Quat::Angle(t.Rotation(), Quat::Identity()), 0.01f);
}

TEST_F(TransformTweensTest, JumpsInWorldAndLocalSpace) {
  // From x = 10 to 14 with power 2 and a single hop, the midpoint is x = 12 at height 2.
  Tweens::Jump(t, {14, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
  ctx.Simulate(0.5f);
  ExpectNear(t.Position(), {12, 2, 0}, 0.02f);
  ctx.Simulate(0.5f);
  ExpectNear(t.Position(), {14, 0, 0});

  Tweens::LocalJump(t, {0, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
  // Two hops in one second put the top of the first at 0.25 s, at height 1.
  ctx.Simulate(0.25f);
  EXPECT_NEAR(t.LocalPosition().y, 1, 0.02f);
  ctx.Simulate(0.75f);
  ExpectNear(t.Position(), {10, 0, 0});
}

TEST_F(TransformTweensTest, PunchesAndShakesComeBackToRest) {
  t.SetLocalScale({2, 2, 2});
  t.SetLocalPosition({1, 0, 0});
  Tweens::PunchScale(t, {0.4f, 0.4f, 0.4f}, 0.3f, 10, 1);
  Tweens::ShakePosition(t, 0.4f, {1, 1, 0});
  Tweens::PunchRotation(t, {0, 0, 20}, 0.3f);
  // A few frames in, the scale must be off its rest value. Otherwise the checks below would also
  // pass if the punch did nothing.
  ctx.Step(3);
  EXPECT_NE(t.LocalScale(), Vec3(2, 2, 2));
  ctx.Simulate(0.5f);
  ExpectNear(t.LocalScale(), {2, 2, 2});
  ExpectNear(t.LocalPosition(), {1, 0, 0});
  EXPECT_LT(Quat::Angle(t.LocalRotation(), Quat::Identity()), 0.01f);
}

TEST_F(TransformTweensTest, ClocksFollowTheFrameOrder) {
  // With a time scale of 0 the move gets no time at all, though it still counts as playing. The
  // scale tween runs on real time: from 1 towards 3 over 0.5 s, it is at 2 after 0.25 s.
  Time::SetTimeScale(0);
  Tween scaled = Tweens::Move(t, {20, 0, 0}, 1);
  Tween real = Tweens::Scale(t, 3, 0.5f).SetUpdate(TweenUpdate::RealTime).SetEase(Ease::Linear);
  ctx.Simulate(0.25f);
  ExpectNear(t.Position(), {10, 0, 0});
  ExpectNear(t.LocalScale(), {2, 2, 2}, 0.02f);
  ctx.Simulate(0.5f);
  EXPECT_FALSE(real.IsActive());
  EXPECT_TRUE(scaled.IsPlaying());
  ExpectNear(t.Position(), {10, 0, 0});

  // Scaled time has to run again before the physics part of the test.
  Time::SetTimeScale(1);
  std::vector<bool> inStep;
  int steps = 0;
  Tweens::Value<float>(*item, 0, 1, 0.1f, [&](float) { inStep.push_back(Time::InPhysicsStep()); })
      .SetUpdate(TweenUpdate::PhysicsStep)
      .OnComplete([&] { steps = static_cast<int>(inStep.size()); });
  ctx.Simulate(0.2f);
  EXPECT_EQ(steps, 5) << "one update per 0.02 s step";
  EXPECT_THAT(inStep, testing::Each(true));
}

TEST_F(TransformTweensTest, ScaledTweensMoveBetweenEveryFrameAndLateInFrame) {
  auto* watcher = item->AddComponent<Watcher>();
  t.SetPosition({0, 0, 0});
  // At 60 units a second the object moves 1 unit in a 1/60 s frame. Two frames therefore read 0
  // then 1, and 1 then 2: the move happens between the two callbacks.
  Tweens::Move(t, {60, 0, 0}, 1).SetEase(Ease::Linear);
  ctx.Step(2);
  ASSERT_EQ(watcher->seen.size(), 4u);
  EXPECT_FLOAT_EQ(watcher->seen[0], 0);
  EXPECT_NEAR(watcher->seen[1], 1, kEps);
  EXPECT_NEAR(watcher->seen[2], 1, kEps);
  EXPECT_NEAR(watcher->seen[3], 2, kEps);
}

TEST_F(TransformTweensTest, ADestroyedObjectStopsItsTweensSilently) {
  Tween move = Tweens::Move(t, {0, 5, 0}, 1).OnComplete([&] { log.push_back("move"); });
  Tweens::Delay(*item, 0.5f, [&] { log.push_back("delay"); });
  // These three cover a tween bound to the transform, a delayed call bound to the object and a
  // sequence bound to the object. Destroying the parent has to stop them all.
  Tweens::NewSequence(*item).AppendInterval(0.5f).AppendCallback([&] { log.push_back("seq"); });
  ctx.Simulate(0.25f);
  Destroy(parent);  // takes the item with it at the end of the frame
  ctx.Step();
  EXPECT_FALSE(move.IsActive());
  ctx.Simulate(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(TransformTweensTest, KillByTargetWithOrWithoutCompleting) {
  Tweens::Move(t, {0, 5, 0}, 1).OnComplete([&] { log.push_back("move done"); });
  Tweens::Scale(t, 3, 1).OnKill([&] { log.push_back("scale killed"); });
  Tweens::Delay(*item, 1, [&] { log.push_back("delay done"); });
  ctx.Simulate(0.25f);
  // Only the move and the scale have the transform as their target. The delay is bound to the
  // scene object, so it survives and fires later.
  EXPECT_EQ(Tweens::Kill(t), 2);
  Vec3 stopped = t.Position();
  ctx.Simulate(1);
  EXPECT_EQ(t.Position(), stopped);
  EXPECT_THAT(log, ElementsAre("scale killed", "delay done"));

  log.clear();
  Tweens::Delay(*item, 1, [&] { log.push_back("delay done"); });
  Tweens::Move(t, {0, 5, 0}, 1);
  // Now the other way round: the delay on the object is completed, which runs its callback at
  // once, while the move on the transform carries on to its end.
  EXPECT_EQ(Tweens::Kill(*item, true), 1);
  EXPECT_THAT(log, ElementsAre("delay done"));
  ctx.Simulate(1);
  ExpectNear(t.Position(), {0, 5, 0});
}

// A landing: drop onto the rest spot, then squash and stretch.
TEST_F(TransformTweensTest, SequenceOfTransformTweens) {
  Vec3 rest = t.Position();
  Vec3 scale = t.LocalScale();
  t.SetPosition(rest + Vec3{0, 3, 0});
  // The drop lasts 0.5 s and the three scale steps 0.15 s each, so the whole ends at 0.95 s. The
  // scale targets multiply the resting scale component by component, and the last step returns to
  // it exactly.
  Tweens::NewSequence(*item)
      .Append(Tweens::Move(t, rest, 0.5f).SetEase(Ease::InQuad).OnComplete([&] {
        log.push_back("landed");
      }))
      .Append(Tweens::Scale(t, Vec3::Scale(scale, {1.2f, 0.8f, 1.2f}), 0.15f))
      .Append(Tweens::Scale(t, Vec3::Scale(scale, {0.9f, 1.1f, 0.9f}), 0.15f))
      .Append(Tweens::Scale(t, scale, 0.15f))
      .OnComplete([&] { log.push_back("done"); });
  ctx.Simulate(0.5f);
  ExpectNear(t.Position(), rest);
  EXPECT_THAT(log, ElementsAre("landed"));
  ctx.Simulate(0.15f);
  ExpectNear(t.LocalScale(), {1.2f, 0.8f, 1.2f}, 0.05f);
  // Brings the total to 1 s, a little past the end at 0.95 s.
  ctx.Simulate(0.35f);
  ExpectNear(t.LocalScale(), scale);
  EXPECT_THAT(log, ElementsAre("landed", "done"));
}

TEST_F(TransformTweensTest, ColoursAndAlphas) {
  auto* tint = item->AddComponent<Tint>();
  auto* group = item->AddComponent<Group>();
  Tweens::Color(*tint, Color(1, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
  ctx.Simulate(0.25f);
  EXPECT_NEAR(tint->color.g, 0.5f, 0.02f);
  // The fade shares its last 0.25 s with the color tween. The result must take red from one and
  // alpha 0 from the other, although the color tween's own target has alpha 1.
  Tweens::Fade(*tint, 0, 0.25f);
  Tweens::Fade(*group, 0.5f, 0.25f);
  ctx.Simulate(0.25f);
  EXPECT_EQ(tint->color, Color(1, 0, 0, 0)) << "the fade leaves the colour to the colour tween";
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);

  Tweens::Color(*tint, Color::White(), 1);
  Destroy(tint);
  ctx.Simulate(1);  // the tween stopped with the component; nothing was touched
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

}  // namespace
}  // namespace tl
