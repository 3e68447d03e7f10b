// The animator on a scene object: the frame loop advances it, it moves the bones and calls the
// methods its clip events name, and it stays still and silent while disabled.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// Receives the clip events by name.
class StepListener : public Behaviour {
 public:
  // Clip events carry only a method name, so a method has to be listed here to be found.
  static void Describe(Fields<StepListener>& f) {
    f.Method("Anim_OnStep", &StepListener::Anim_OnStep)
        .Method("Anim_OnHit", &StepListener::Anim_OnHit);
  }
  // Frame numbers are kept instead of a count, so tests can check when a step came and compare two
  // rigs.
  void Anim_OnStep() { stepFrames.push_back(Time::FrameCount()); }
  void Anim_OnHit() {
    ++hits;
    // Lets a test act from inside the handler, while later events of the same frame are still
    // waiting.
    if (onHit) onHit();
  }

  std::vector<uint64_t> stepFrames;
  int hits = 0;
  std::function<void()> onHit;
};

// Sets a parameter from its own creation hook, which may run before the animator's.
class EarlySetter : public Behaviour {
 public:
  static void Describe(Fields<EarlySetter>&) {}
  // The animator must already be on the object when this hook runs, so the object is kept inactive
  // until both components are added.
  void OnCreate() override { GetObject().GetComponent<Animator>()->SetFloat("speed", 3); }
};

// Builds a soldier whose Hips and Spine match the clip paths, with a listener and an animator on
// the root. Run is the default state, and the swing trigger cuts straight to Swing.
class AnimatorComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimationTypes();
    Types::Component<StepListener>("AnimTestStepListener");
    Types::Component<EarlySetter>("AnimTestEarlySetter");
    ctx.engine().AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
    auto run = std::make_shared<AnimationClip>();
    run->name = "Run";
    run->length = 1;
    run->loop = true;
    // Hips travels from 0 to 1 along x in the 1 s loop, so its x position equals the loop time.
    run->tracks.push_back({.path = "Hips", .position = {{0, {0, 0, 0}}, {1, {1, 0, 0}}}});
    run->events = {{0.25f, "Anim_OnStep"}, {0.75f, "Anim_OnStep"}};
    shelf.Add(run);
    auto swing = test::HoldClip("Swing", 1, false, 5, "Hips/Spine");
    // Two hits the listener knows, then a name that no behaviour here has, for the missing
    // receiver test.
    swing->events = {{0.1f, "Anim_OnHit"}, {0.2f, "Anim_OnHit"}, {0.3f, "Anim_Nobody"}};
    shelf.Add(swing);
    controller = shelf.Controller(R"({
      "parameters": [{"name": "swing", "type": "trigger"}, {"name": "speed", "type": "float",
                                                            "default": 1}],
      "layers": [{"states": [
        {"name": "Run", "clip": "Run", "speedParameter": "speed", "transitions": [
          {"to": "Swing", "duration": 0, "conditions": [{"parameter": "swing"}]}]},
        {"name": "Swing", "clip": "Swing"}]}]})");

    soldier = SceneObject::Create("Soldier");
    hips = SceneObject::Create("Hips", soldier);
    spine = SceneObject::Create("Spine", hips);
    listener = soldier->AddComponent<StepListener>();
    // The bones already exist at this point, because the controller's paths are looked up below
    // the animator when it is set.
    animator = soldier->AddComponent<Animator>();
    animator->SetController(controller);
  }

  test::EngineTestContext ctx;
  test::ClipShelf shelf;
  std::shared_ptr<const AnimatorController> controller;
  SceneObject *soldier, *hips, *spine;
  StepListener* listener;
  Animator* animator;
};

TEST_F(AnimatorComponent, EventsCallNamedMethodsOncePerLoopInTheRightFrames) {
  ctx.Step(120);
  // Frames of 1/60 s: the steps at 0.25, 0.75, 1.25 and 1.75 s.
  ASSERT_EQ(listener->stepFrames.size(), 4u);
  // An event at 0.25 s falls in frame 0.25 * 60 = 15. One frame of slack allows for rounding at
  // the boundary.
  const uint64_t expected[] = {15, 45, 75, 105};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GE(listener->stepFrames[i], expected[i]);
    EXPECT_LE(listener->stepFrames[i], expected[i] + 1);
  }
}

TEST_F(AnimatorComponent, UndrawnPartsArePosedOnlyWhereSomethingReadsThemAndEventsStayTheSame) {
  struct Case {
    const char* name;
    bool skip, spineOnlyDraws, drawn, hipsPosed;
  };
  // In this order: the drawing system, once installed, stays.
  const Case cases[] = {
      {"headless, only drawing parts below the hips", true, true, false, false},
      {"headless, an empty marker below the hips", true, false, false, true},
      {"not asked to skip", false, true, false, true},
      {"drawn", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.drawn) ctx.engine().AddSystem(std::make_unique<test::DrawingSystem>(), 1000);
    SceneObject* root = SceneObject::Create("Other Soldier");
    SceneObject* h = SceneObject::Create("Hips", root);
    SceneObject* s = SceneObject::Create("Spine", h);
    h->AddComponent<test::DrawOnly>();
    // Hips itself only draws. Without this marker Spine is a plain object that other code might
    // read, so the hips above it must be posed even when nothing is drawn.
    if (c.spineOnlyDraws) s->AddComponent<test::DrawOnly>();
    auto* steps = root->AddComponent<StepListener>();
    auto* a = root->AddComponent<Animator>();
    a->skipUndrawnParts = c.skip;
    a->SetController(controller);
    ctx.Step(30);
    // After 30 frames a posed Hips stands near 0.5, while a skipped one is still at 0.
    EXPECT_EQ(h->GetTransform().LocalPosition().x > 0.4f, c.hipsPosed);
    ASSERT_EQ(steps->stepFrames.size(), 1u) << "the step at 0.25 s";
    EXPECT_EQ(steps->stepFrames, listener->stepFrames) << "as on a rig that is always posed";
    Destroy(root);
    // Both rigs are replaced, so that the next pair starts in the same frame and their step frames
    // can be compared number by number. The new soldier has no bones, since only its events
    // matter, and the other fixture pointers are not renewed, so the loop uses its own locals.
    Destroy(soldier);
    ctx.Step();
    soldier = SceneObject::Create("Soldier");
    listener = soldier->AddComponent<StepListener>();
    soldier->AddComponent<Animator>()->SetController(controller);
  }
}

TEST_F(AnimatorComponent, LongFramesStillCallEveryPassedEvent) {
  // The frames end at 0.3, 0.6, 0.9 and 1.2 s: the first passes 0.25 and the third passes 0.75.
  for (int i = 0; i < 4; ++i) ctx.engine().Frame(0.3f);  // 1.2 s: steps at .25, .75
  EXPECT_EQ(listener->stepFrames.size(), 2u);
  ctx.engine().Frame(0.1f);  // 1.3 s: the step at 1.25
  EXPECT_EQ(listener->stepFrames.size(), 3u);
}

TEST_F(AnimatorComponent, TheFrameLoopMovesTheAnimatedBonesOnly) {
  Quat turned = Quat::AngleAxis(30, Vec3::Up());
  hips->GetTransform().SetLocalRotation(turned);
  ctx.Step(30);
  // Half a second of a 0 to 1 move; the tolerance is a little over one frame's travel of 1/60.
  EXPECT_NEAR(hips->GetTransform().LocalPosition().x, 0.5f, 0.02f);
  EXPECT_LT(Quat::Angle(hips->GetTransform().LocalRotation(), turned), 0.01f);  // no rotation keys
  EXPECT_EQ(spine->GetTransform().LocalPosition(), Vec3());
}

TEST_F(AnimatorComponent, ADisabledAnimatorNeitherMovesNorCalls) {
  // Ten frames end before the first step at 0.25 s, so the list is still empty when the animator
  // is switched off.
  ctx.Step(10);
  Vec3 held = hips->GetTransform().LocalPosition();
  for (int way = 0; way < 2; ++way) {
    if (way == 0) animator->SetEnabled(false);
    if (way == 1) soldier->SetActive(false);
    ctx.Step(120);
    EXPECT_TRUE(listener->stepFrames.empty());
    EXPECT_EQ(hips->GetTransform().LocalPosition(), held);
    // No frame runs between switching back on and the second round, so the held position still
    // applies there.
    if (way == 0) animator->SetEnabled(true);
    if (way == 1) soldier->SetActive(true);
  }
  // Enabled again it starts over from the default state.
  animator->Play("Swing");
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  EXPECT_EQ(animator->NormalizedTime(), 0.0);
}

TEST_F(AnimatorComponent, AHandlerThatDisablesTheAnimatorStopsTheEventsLeft) {
  listener->onHit = [&] { animator->SetEnabled(false); };
  animator->SetTrigger("swing");
  // This frame takes the zero-length transition into Swing and ends well before the hit at 0.1 s,
  // so both hits fall into the long frame that follows.
  ctx.Step();
  ctx.engine().Frame(0.3f);  // passes both hits
  EXPECT_EQ(listener->hits, 1);
}

TEST_F(AnimatorComponent, EventsReachLiveBehavioursOfItsOwnObjectOnly) {
  // One listener sits on a child object and one is disabled on the animator's own object; neither
  // may hear the steps.
  auto* other = spine->AddComponent<StepListener>();
  auto* disabled = soldier->AddComponent<StepListener>();
  disabled->SetEnabled(false);
  ctx.Step(60);
  EXPECT_EQ(listener->stepFrames.size(), 2u);
  EXPECT_TRUE(other->stepFrames.empty());
  EXPECT_TRUE(disabled->stepFrames.empty());
}

TEST_F(AnimatorComponent, EventsWithoutAReceiverAreReportedOnce) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // The explicit start time restarts Swing even though it is already playing. Each 0.5 s round
    // passes both hits and the unknown name, so three rounds give six hits but a single warning.
    animator->Play("Swing", 0, 0.0f);
    ctx.Step(30);
  }
  EXPECT_EQ(listener->hits, 6);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no behaviour there has a method 'Anim_Nobody'"));
}

TEST_F(AnimatorComponent, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  SceneObject* menu = SceneObject::Create("Menu");
  SceneObject::Create("Hips", menu);
  auto* menuAnimator = menu->AddComponent<Animator>();
  menuAnimator->unscaledTime = true;
  menuAnimator->SetController(controller);
  Time::SetTimeScale(0);
  ctx.Step(30);
  EXPECT_NEAR(animator->NormalizedTime(), 0.0, 1e-6);
  EXPECT_NEAR(menuAnimator->NormalizedTime(), 0.5, 0.02);
  // The time scale is global state, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorComponent, ParametersSetBeforeTheAnimatorsOwnCreationHookAreKept) {
  SceneObject* enemy = SceneObject::Create("Enemy");
  // Inactive while the components are added, so the creation hooks wait for the activation below.
  // If the animator's own hook reset its parameters, speed would fall back to its default of 1.
  enemy->SetActive(false);
  enemy->AddComponent<EarlySetter>();
  enemy->AddComponent<Animator>()->SetController(controller);
  enemy->SetActive(true);
  EXPECT_EQ(enemy->GetComponent<Animator>()->GetFloat("speed"), 3.0f);
}

TEST_F(AnimatorComponent, MissingBonesAreReported) {
  // Capturing starts before the controller is set, because the warning is raised at that moment.
  LogCapture log;
  SceneObject* bare = SceneObject::Create("Bare");
  bare->AddComponent<Animator>()->SetController(controller);
  EXPECT_TRUE(log.Contains("no bone 'Hips' below it"));
}

TEST_F(AnimatorComponent, AHeldPoseMarksNothingMovedUntilOtherCodeMovesABone) {
  auto hold = test::HoldClip("Hold", 1, true, 2, "Arm");
  // Equal keys at both ends give the same pose at whatever time it is sampled.
  hold->tracks[0].euler = {{0, {13, 37, 71}}, {1, {13, 37, 71}}};
  shelf.Add(hold);
  SceneObject* rig = SceneObject::Create("Rig");
  Transform& arm = SceneObject::Create("Arm", rig)->GetTransform();
  Transform& hand = SceneObject::Create("Hand", &arm.GetObject())->GetTransform();
  rig->AddComponent<Animator>()->SetController(
      shelf.Controller(R"({"layers": [{"states": [{"name": "Hold", "clip": "Hold"}]}]})"));
  animator->SetEnabled(false);  // the fixture's runner would move its own bones
  ctx.Step(2);
  Vec3 posed = arm.LocalPosition();
  Quat turned = arm.LocalRotation();
  hand.Position();  // read, as game code reading a hand would
  // Recorded after two frames, once the pose has been applied. Hand is included because a moved
  // arm carries it along.
  uint32_t armVersion = arm.Version(), handVersion = hand.Version();
  uint64_t global = Transform::GlobalVersion();
  ctx.Step(10);
  EXPECT_EQ(arm.Version(), armVersion);
  EXPECT_EQ(hand.Version(), handVersion);
  EXPECT_EQ(Transform::GlobalVersion(), global);
  // Moved by other code (an aim solver, say), the arm is posed again in the next frame.
  arm.SetLocalPosition({});
  arm.SetLocalRotation(Quat::Identity());
  // The sampled pose is the same as before. A check against the last written pose alone would
  // therefore leave the arm where the other code put it; the bone's present transform has to
  // count.
  ctx.Step();
  EXPECT_EQ(arm.LocalPosition(), posed);
  EXPECT_EQ(arm.LocalRotation(), turned);
  EXPECT_NEAR(posed.x, 2.0f, 1e-6f);
}

TEST(AnimatorWithoutSystem, SaysItWillNotPlay) {
  // A plain test, because the fixture would install the system.
  test::EngineTestContext ctx;  // the animation system is not installed
  LogCapture log;
  SceneObject::Create("Orphan")->AddComponent<Animator>();
  EXPECT_TRUE(log.Contains("no animation system is installed"));
}

}  // namespace
}  // namespace tl
