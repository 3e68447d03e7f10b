// Characters far away or out of view pose their drawing-only bones less often; their states,
// events and the bones gameplay reads keep every frame.
#include <gtest/gtest.h>

#include <optional>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PoseLod.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// Notes the frame number of each event call, so two rigs can be compared on when an event fired as
// well as on how often.
class Steps : public Behaviour {
 public:
  // The clip's event finds the method by this text, so it must match the name used in the
  // fixture's clip.
  static void Describe(Fields<Steps>& f) { f.Method("Anim_OnStep", &Steps::Anim_OnStep); }
  void Anim_OnStep() { frames.push_back(Time::FrameCount()); }
  std::vector<uint64_t> frames;
};

// The camera stands at the origin and looks along +Z with a 60 degree view.
Camera* MakeCamera() {
  auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  camera->isMain = true;
  camera->fieldOfView = 60;
  return camera;
}

// The same six positions are checked in three situations. Interval answers from whatever the
// latest Look was given, so Look has to come before each round.
TEST(PoseLodRules, RateFollowsDistanceAndViewAndNothingIsPosedWhileNothingDraws) {
  test::EngineTestContext ctx;
  Camera* camera = MakeCamera();
  PoseLod lod;
  struct Case {
    const char* name;
    Vec3 position;
    int interval;
  };
  // The last two positions lie outside the view but close to it, and keep the full rate. {0, 8.5,
  // 10} is about 40 degrees off the axis, beyond the half angle of 30.
  const Case cases[] = {
      {"near, in view", {0, 0, 10}, 1},
      {"far, in view", {0, 0, 40}, lod.farInterval},
      {"behind the camera", {0, 0, -10}, lod.outOfViewInterval},
      {"beside the view", {60, 0, 10}, lod.outOfViewInterval},
      {"just behind, its shadow may show", {0, 0, -2}, 1},
      {"just beside the view", {0, 8.5f, 10}, 1},
  };
  lod.Look(true, camera);
  for (const Case& c : cases) EXPECT_EQ(lod.Interval(c.position), c.interval) << c.name;
  // With drawing on but no camera there is nothing to measure against, so all positions get the
  // full rate.
  lod.Look(true, nullptr);
  for (const Case& c : cases) EXPECT_EQ(lod.Interval(c.position), 1) << "no camera: " << c.name;
  // When nothing draws, the camera and the distance no longer matter.
  lod.Look(false, camera);
  for (const Case& c : cases)
    EXPECT_EQ(lod.Interval(c.position), PoseLod::kNever) << "headless: " << c.name;
}

// Phase shifts which frames a character is posed in without changing how many.
TEST(PoseLodRules, CharactersOfOneRateTakeTurns) {
  for (int interval : {1, 2, 4}) {
    for (uint32_t phase = 0; phase < 4; ++phase) {
      int posed = 0;
      for (uint64_t frame = 0; frame < 8; ++frame)
        posed += PoseLod::PosesIn(frame, phase, interval);
      // Eight frames are a whole number of turns for each interval, so the count is the same for
      // every phase: 8, 4 and 2.
      EXPECT_EQ(posed, 8 / interval) << "interval " << interval << ", phase " << phase;
    }
  }
  // At interval 2, exactly one of two neighbouring phases is posed in frame 5.
  EXPECT_NE(PoseLod::PosesIn(5, 0, 2), PoseLod::PosesIn(5, 1, 2));
  // Interval 0 means no frame at all, and must not end in a division by zero.
  for (uint64_t frame = 0; frame < 8; ++frame) EXPECT_FALSE(PoseLod::PosesIn(frame, 0, 0));
}

// A rig whose hips carry only a drawing part and whose gun is a marker gameplay reads; both
// move one metre a second, and a step falls at 0.25 s of each pass.
class PoseLodRig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimationTypes();
    Types::Component<Steps>("PoseLodTestSteps");
    auto walk = std::make_shared<AnimationClip>();
    walk->name = "Walk";
    walk->length = 1;
    walk->loop = true;
    // Both bones get the same keys, so when both are posed in a frame their local positions are
    // equal. The test of a rig coming into view uses this.
    for (const char* path : {"Hips", "Gun"})
      walk->tracks.push_back({.path = path, .position = {{0, {0, 0, 0}}, {1, {1, 0, 0}}}});
    walk->events = {{0.25f, "Anim_OnStep"}};
    shelf.Add(walk);
    controller =
        shelf.Controller(R"({"layers": [{"states": [{"name": "Walk", "clip": "Walk"}]}]})");
  }

  // A fresh engine with a camera at the origin; drawn or headless.
  void Start(bool drawn) {
    ctx.reset();
    ctx.emplace();
    ctx->engine().AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
    // Leaving this system out is what makes a run headless.
    if (drawn) ctx->engine().AddSystem(std::make_unique<test::DrawingSystem>(), 1000);
    MakeCamera();
  }

  struct Rig {
    SceneObject* root;
    Transform& hips;
    Transform& gun;
    Steps* steps;
  };
  // Passing false for skip gives a rig that poses all its bones in every frame, used as the
  // reference for the other.
  Rig MakeRig(Vec3 position, bool skip = true) {
    SceneObject* root = SceneObject::Create("Rig");
    root->GetTransform().SetPosition(position);
    SceneObject* hips = SceneObject::Create("Hips", root);
    // This component marks the hips as a drawing-only part. The gun gets none, so it has to be
    // posed every frame.
    hips->AddComponent<test::DrawOnly>();
    SceneObject* gun = SceneObject::Create("Gun", root);
    auto* steps = root->AddComponent<Steps>();
    auto* animator = root->AddComponent<Animator>();
    animator->skipUndrawnParts = skip;
    animator->SetController(controller);
    return {root, hips->GetTransform(), gun->GetTransform(), steps};
  }

  // Optional so that Start can replace the whole engine between the cases of one test.
  std::optional<test::EngineTestContext> ctx;
  test::ClipShelf shelf;
  std::shared_ptr<const AnimatorController> controller;
};

TEST_F(PoseLodRig, DrawnBonesFollowTheRateWhileGunsAndEventsKeepEveryFrame) {
  struct Case {
    const char* name;
    bool drawn;
    Vec3 position;
    int hipsMoves;  // of 12 frames
  };
  // Twelve frames divide evenly by the intervals 1, 2 and 4, so the counts 12, 6 and 3 hold
  // whatever phase the rig was given.
  const Case cases[] = {
      {"headless", false, {0, 0, 10}, 0},
      {"near, in view", true, {0, 0, 10}, 12},
      {"far, in view", true, {0, 0, 40}, 6},
      {"out of view", true, {0, 0, -20}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.drawn);
    Rig rig = MakeRig(c.position);
    Rig always = MakeRig(c.position, false);
    // The first step puts both rigs into the clip before any movement is counted.
    ctx->Step();
    int hipsMoves = 0;
    for (int frame = 0; frame < 60; ++frame) {
      float hipsBefore = rig.hips.LocalPosition().x, gunBefore = rig.gun.LocalPosition().x;
      ctx->Step();
      EXPECT_NE(rig.gun.LocalPosition().x, gunBefore) << "frame " << frame;
      EXPECT_EQ(rig.gun.LocalPosition(), always.gun.LocalPosition());
      // Frames in which the hips were held are skipped. Whenever they do move they must land on
      // the reference pose, without lagging behind by the skipped frames.
      if (rig.hips.LocalPosition().x == hipsBefore) continue;
      if (frame < 12) ++hipsMoves;
      EXPECT_EQ(rig.hips.LocalPosition(), always.hips.LocalPosition()) << "caught up";
    }
    EXPECT_EQ(hipsMoves, c.hipsMoves);
    // The run passes the event mark once. A held pose must neither drop the event nor repeat it,
    // and the next check wants it in the same frame as on the reference rig.
    ASSERT_EQ(rig.steps->frames.size(), 1u);
    EXPECT_EQ(rig.steps->frames, always.steps->frames);
  }
}

// The clip moves in every frame, so hips still held from an earlier frame would differ from the
// gun. Equality after a single step shows that the rig did not wait for its next turn.
TEST_F(PoseLodRig, ARigComingIntoViewIsPosedAtOnce) {
  Start(true);
  Rig rig = MakeRig({0, 0, -20});
  ctx->Step(5);
  rig.root->GetTransform().SetPosition({0, 0, 10});
  ctx->Step();
  EXPECT_EQ(rig.hips.LocalPosition(), rig.gun.LocalPosition());
}

}  // namespace
}  // namespace tl
