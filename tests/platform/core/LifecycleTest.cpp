/*
 * Checks the order and timing of the hooks a behaviour receives from creation to destruction, and
 * the engine rules around them: delayed destruction, time scaling, lookups, sibling order and
 * reparenting. Many tests attach a LifecycleRecorder, which writes its hook names to the fixture's
 * log, then advance the engine through the context and compare the log with an exact list.
 * Creation, enabling and disabling are logged inside the call that causes them, while starting,
 * per-frame hooks and ordinary destruction wait for a frame. Where a Step stands therefore decides
 * what a test proves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "support/EngineTestContext.h"
#include "support/LifecycleRecorder.h"

namespace tl {
namespace {

using test::LifecycleRecorder;
using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  test::EventLog log;  // outlives the engine, whose teardown still writes to it
  test::EngineTestContext ctx;
  // Bound from ctx, so it must stay declared after it: members are initialised in declaration
  // order.
  Engine& engine = ctx.engine();
};

TEST_F(LifecycleTest, HooksRunInOrderOverALife) {
  SceneObject* o = SceneObject::Create("A");
  auto* r = o->AddComponent<LifecycleRecorder>(&log);
  // Keeps the physics, frame and late entries out of the log, so that the exact comparisons below
  // hold however many frames are stepped.
  r->recordFrames = false;
  EXPECT_EQ(log, (Log{"create", "enable"}));
  ctx.Step();
  EXPECT_EQ(log, (Log{"create", "enable", "start"}));
  Destroy(o);
  EXPECT_EQ(log.size(), 3u) << "destruction waits for the end of the frame";
  ctx.Step();
  EXPECT_EQ(log, (Log{"create", "enable", "start", "disable", "destroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveGetsCreationHookWhenFirstActivated) {
  SceneObject* o = SceneObject::Create("A");
  o->SetActive(false);
  // Adding a component to an inactive object runs no hook at all; even creation waits for the
  // first activation.
  o->AddComponent<LifecycleRecorder>(&log)->recordFrames = false;
  ctx.Step(3);
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  ctx.Step();
  EXPECT_EQ(log, (Log{"create", "enable", "start"}));
  // Toggling fires disable and enable at once, with no step in between, and neither create nor
  // start is repeated.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(log, (Log{"create", "enable", "start", "disable", "enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  SceneObject* o = SceneObject::Create("A");
  o->SetActive(false);
  auto* r = o->AddComponent<LifecycleRecorder>(&log);
  r->SetEnabled(false);
  o->SetActive(true);
  // Activation brings only the creation hook, because the component itself is still disabled; two
  // frames pass without a start.
  ctx.Step(2);
  EXPECT_EQ(log, (Log{"create"}));
  r->SetEnabled(true);
  // Recording of frames is left on here, so this single step shows the whole order within a frame:
  // start, then physics, frame and late.
  ctx.Step();
  EXPECT_EQ(log, (Log{"create", "enable", "start", "physics", "frame", "late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildren) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = SceneObject::Create("C", parent);
  child->AddComponent<LifecycleRecorder>(&log)->recordFrames = false;
  // The child keeps its own active flag and is only switched off through its parent. That is why
  // reactivating the parent is enough to enable it again.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"create", "enable", "disable", "enable"}));
}

TEST_F(LifecycleTest, DelayedDestructionKeepsTheObjectUntilItsTime) {
  SceneObject* o = SceneObject::Create("A");
  Ref<SceneObject> ref(o);
  Destroy(o, 0.5f);
  // The two spans add up to 0.55 s around the 0.5 s delay: at 0.45 s the object is still there,
  // and 0.1 s later the Ref has emptied itself.
  ctx.Simulate(0.45f);
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine.FindObjectOfType<LifecycleRecorder>(), nullptr);
  ctx.Simulate(0.1f);
  EXPECT_FALSE(ref);
}

// The delay is game time: slowed play keeps the object longer, a pause keeps it.
TEST_F(LifecycleTest, ADestroyDelayRunsInScaledTime) {
  struct Case {
    float scale, realSeconds;
    bool alive;
  };
  // Game time is scale times real time: 0.5 * 0.9 = 0.45 is short of the 0.5 delay, 0.5 * 1.1 =
  // 0.55 is past it, and 0 * 3 never gets there.
  for (Case c : {Case{0.5f, 0.9f, true}, Case{0.5f, 1.1f, false}, Case{0, 3, true}}) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.realSeconds);
    Ref<SceneObject> ref(SceneObject::Create("A"));
    Time::SetTimeScale(c.scale);
    Destroy(ref.Get(), 0.5f);
    ctx.Simulate(c.realSeconds);
    EXPECT_EQ(static_cast<bool>(ref), c.alive);
    // Normal speed is restored before the clean-up, and a survivor is destroyed without delay, so
    // nothing from one case runs on into the next.
    Time::SetTimeScale(1);
    if (ref) Destroy(ref.Get());
    ctx.Step();
  }
}

// A stall (a breakpoint, the app in the background) counts as a third of a second of play, so
// nothing jumps across the level; real time still counts all of it.
TEST_F(LifecycleTest, ALongFrameIsClampedToAThirdOfASecond) {
  // Both clocks are compared as differences, so the test does not depend on what they read when it
  // begins.
  double elapsed = Time::Elapsed(), real = Time::RealElapsed();
  engine.Frame(2);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2);
  EXPECT_NEAR(Time::Elapsed() - elapsed, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::RealElapsed() - real, 2, 1e-6);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndEmptiesRefs) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = SceneObject::Create("C", parent);
  auto* r = child->AddComponent<LifecycleRecorder>(&log);
  r->recordFrames = false;
  Ref<LifecycleRecorder> ref(r);
  // Only the parent is named; the child and its recorder go with it, and the Ref to the recorder
  // turns false instead of dangling.
  Destroy(parent);
  ctx.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "destroy");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  SceneObject* o = SceneObject::Create("A");
  auto* r = o->AddComponent<LifecycleRecorder>(&log);
  Destroy(r);
  ctx.Step();
  EXPECT_EQ(o->GetComponent<LifecycleRecorder>(), nullptr);
  EXPECT_TRUE(o->IsAlive());
}

TEST_F(LifecycleTest, FindsObjectsOfATypeActiveOrNot) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  a->AddComponent<LifecycleRecorder>(&log);
  b->AddComponent<LifecycleRecorder>(&log);
  b->SetActive(false);
  // The plain search skips objects that are inactive; passing true includes them.
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, FindsObjectsOfATypeInHierarchyOrderActiveSceneFirst) {
  SceneObject* kept = SceneObject::Create("Kept");
  // Kept is created first and gets its component first, yet is expected last: objects kept across
  // loads are listed after those of the active scene.
  engine.KeepAcrossLoads(*kept);
  SceneObject* a = SceneObject::Create("A");
  SceneObject* child = SceneObject::Create("Child", a);
  SceneObject* b = SceneObject::Create("B");
  auto* inKept = kept->AddComponent<LifecycleRecorder>(&log);
  auto* inA = a->AddComponent<LifecycleRecorder>(&log);
  auto* inChild = child->AddComponent<LifecycleRecorder>(&log);
  auto* inB = b->AddComponent<LifecycleRecorder>(&log);
  // Parents come before their children, and a whole subtree before the next sibling: A, Child, B.
  std::vector<LifecycleRecorder*> all{inA, inChild, inB, inKept};
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>(), all);
  std::vector<Behaviour*> asBase = engine.FindObjectsOfType<Behaviour>();
  EXPECT_EQ(asBase, (std::vector<Behaviour*>{inA, inChild, inB, inKept})) << "by a base class";
  EXPECT_EQ(engine.FindObjectOfType<LifecycleRecorder>(), inA);
  // Destroys the component and not its object. It stays in the results until the step below ends
  // the frame.
  Destroy(inB);
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>(), all) << "found until the frame ends";
  ctx.Step();
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>(),
            (std::vector<LifecycleRecorder*>{inA, inChild, inKept}));
}

TEST_F(LifecycleTest, ComponentLookupsWalkChildrenInOrderAndParents) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* a = SceneObject::Create("A", root);
  SceneObject* b = SceneObject::Create("B", root);
  SceneObject* deep = SceneObject::Create("Deep", a);
  auto* inB = b->AddComponent<LifecycleRecorder>(&log, "b");
  auto* inDeep = deep->AddComponent<LifecycleRecorder>(&log, "deep");
  // B got its component first, but the search follows the tree: A's subtree, with Deep in it, is
  // walked before B.
  EXPECT_EQ(root->GetComponentInChildren<LifecycleRecorder>(), inDeep);
  a->SetActive(false);
  // Deep is still active in itself, but its parent A is not, so the plain search passes over it
  // and reaches B.
  EXPECT_EQ(root->GetComponentInChildren<LifecycleRecorder>(), inB);
  EXPECT_EQ(root->GetComponentInChildren<LifecycleRecorder>(true), inDeep);
  EXPECT_EQ(root->GetComponentsInChildren<LifecycleRecorder>(true).size(), 2u);
  // The search upwards begins at the object itself, so Deep finds its own component.
  EXPECT_EQ(deep->GetComponentInParent<LifecycleRecorder>(true), inDeep);
  EXPECT_EQ(root->FindChild("A/Deep"), deep);
  EXPECT_EQ(root->FindChild("A/Missing"), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
  SceneObject* o = SceneObject::Create("A");
  o->AddComponent<LifecycleRecorder>(&log);
  ctx.Step();
  // Drops the entries of the first frame, which ran at normal speed and would spoil the counts.
  log.clear();
  Time::SetTimeScale(0);
  ctx.Step(10);
  EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "frame"), 10);
  Time::SetTimeScale(1);
  ctx.Simulate(1.0f);
  // One second of game time gives 50 steps, one per 0.02 s. The ten paused frames must leave no
  // time behind, or the count would be higher.
  EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 50);
}

TEST_F(LifecycleTest, AppPauseAndQuitReachLiveBehaviours) {
  SceneObject* o = SceneObject::Create("A");
  o->AddComponent<LifecycleRecorder>(&log)->recordFrames = false;
  SceneObject* off = SceneObject::Create("Off");
  off->AddComponent<LifecycleRecorder>(&log, "off")->recordFrames = false;
  off->SetActive(false);
  // Removes the creation entries, so that only the three application events remain. The inactive
  // recorder would show up with its off label if it were reached.
  log.clear();
  engine.SetAppPaused(true);
  engine.SetAppPaused(false);
  engine.Quit();
  EXPECT_EQ(log, (Log{"pause", "resume", "quit"}));
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsWorldPlacement) {
  SceneObject* parent = SceneObject::Create("P");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  SceneObject* o = SceneObject::Create("O");
  o->GetTransform().SetPosition({1, 2, 3});
  // With true the world position survives the move and the local one is recomputed; with false,
  // further down, the local values stay and the world position changes.
  o->GetTransform().SetParent(&parent->GetTransform(), true);
  Vec3 p = o->GetTransform().Position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  SceneObject* kept = SceneObject::Create("Kept");
  kept->GetTransform().SetPosition({1, 2, 3});
  kept->GetTransform().SetParent(&parent->GetTransform(), false);
  EXPECT_TRUE(kept->GetTransform().LocalPosition() == (Vec3{1, 2, 3}));
  // Local +Z of a parent turned 90 degrees about up points along world +X.
  Vec3 w = kept->GetTransform().Position();
  // The local 3 along Z adds to the parent's x, 10 + 3 = 13, while the local 1 along X turns to
  // world -Z, giving -1.
  EXPECT_NEAR(w.x, 13, 1e-4);
  EXPECT_NEAR(w.z, -1, 1e-4);
}

class Spawner : public Behaviour {
 public:
  explicit Spawner(test::EventLog* log) : log_(log) {}
  void OnCreate() override {
    // Runs while AddComponent on the parent is still under way, so the engine has to cope with a
    // new object and component appearing inside a creation hook.
    SceneObject* child = SceneObject::Create("Spawned", &GetObject());
    child->AddComponent<LifecycleRecorder>(log_, "child")->recordFrames = false;
  }
  void WhenDestroyed() override { log_->Add("spawner:destroy"); }

 private:
  test::EventLog* log_;
};

TEST_F(LifecycleTest, ObjectsMadeInsideHooksJoinTheFrame) {
  SceneObject* o = SceneObject::Create("A");
  o->AddComponent<Spawner>(&log);
  ctx.Step();
  EXPECT_EQ(log, (Log{"child:create", "child:enable", "child:start"}));
  // Works without a step, unlike Destroy. The child's entry comes last, so its destroy hook runs
  // after the spawner's.
  engine.DestroyImmediate(o);
  EXPECT_EQ(log.back(), "child:destroy");
}

// The order of siblings is the drawing and lookup order: moving one keeps the rest in order,
// among a parent's children as among a scene's roots.
TEST_F(LifecycleTest, SiblingsMoveWithinTheirParentOrTheirScene) {
  SceneObject* parent = SceneObject::Create("P");
  std::vector<SceneObject*> kids;
  for (const char* name : {"a", "b", "c"}) kids.push_back(SceneObject::Create(name, parent));
  auto names = [](const SceneObject* o) {
    std::string out;
    for (const auto& s : o->Siblings()) out += s->Name();
    return out;
  };
  // The order goes from abc to bca, then c moves to the front for cba, and taking b out leaves ca.
  // The kids vector keeps its creation order throughout, so kids[2] is still c.
  kids[0]->GetTransform().SetAsLastSibling();
  EXPECT_EQ(names(kids[0]), "bca");
  EXPECT_EQ(kids[0]->SiblingIndex(), 2);
  kids[2]->SetSiblingIndex(-5);
  EXPECT_EQ(names(kids[0]), "cba") << "clamped to the front";
  kids[1]->GetTransform().SetParent(nullptr);
  EXPECT_EQ(names(kids[0]), "ca");
  EXPECT_EQ(kids[1]->Siblings().back().get(), kids[1]) << "last among the roots";
  EXPECT_EQ(parent->SiblingIndex(), 0);
}

// Makes a recorder in its frame hook: the late pass of the same frame must not reach it yet.
class FrameSpawner : public Behaviour {
 public:
  explicit FrameSpawner(test::EventLog* log) : log_(log) {}
  void EveryFrame() override {
    if (!made_) SceneObject::Create("Made")->AddComponent<LifecycleRecorder>(log_, "made");
    made_ = true;
  }

 private:
  test::EventLog* log_;
  bool made_ = false;
};

TEST_F(LifecycleTest, ABehaviourMadeDuringAFrameStartsBeforeItsFirstFrameHook) {
  SceneObject::Create("Spawner")->AddComponent<FrameSpawner>(&log);
  ctx.Step();
  // Creation and enabling happened inside the spawner's frame hook, but start and every per-frame
  // hook wait for the next frame, where physics also comes after start.
  EXPECT_EQ(log, (Log{"made:create", "made:enable"}));
  ctx.Step();
  EXPECT_EQ(log, (Log{"made:create", "made:enable", "made:start", "made:physics", "made:frame",
                      "made:late"}));
}

// Overrides only some per-frame hooks; the engine stops calling the others, never these.
class LateOnly : public Behaviour {
 public:
  void LateInFrame() override { ++late; }
  int late = 0;
};
class StepsOnly : public Behaviour {
 public:
  void EveryPhysicsStep() override { ++steps; }
  int steps = 0;
};

TEST_F(LifecycleTest, HooksABehaviourDoesNotOverrideDoNotSilenceTheOnesItDoes) {
  SceneObject* o = SceneObject::Create("A");
  auto* late = o->AddComponent<LateOnly>();
  auto* steps = o->AddComponent<StepsOnly>();
  o->AddComponent<LifecycleRecorder>(&log);
  for (int i = 0; i < 5; ++i) ctx.Step();
  EXPECT_EQ(late->late, 5);
  // Physics steps follow accumulated game time and not the number of frames, so only a lower bound
  // is checked here, while the frame and late counts are exact.
  EXPECT_GE(steps->steps, 4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "frame"), 5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 5);
}

TEST_F(LifecycleTest, BehavioursLeavingBetweenFramesNeitherRunNorHideTheRest) {
  std::vector<SceneObject*> objects;
  std::vector<LateOnly*> behaviours;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(SceneObject::Create("B" + std::to_string(i)));
    behaviours.push_back(objects.back()->AddComponent<LateOnly>());
  }
  ctx.Step();
  // behaviours[1] dangles from here on, as does behaviours[4] after the second call below; the
  // checks at the end must leave both out.
  engine.DestroyImmediate(objects[1]);
  objects[3]->SetActive(false);
  engine.DestroyImmediate(objects[4]);
  ctx.Step();
  objects[3]->SetActive(true);
  ctx.Step();
  EXPECT_EQ(behaviours[0]->late, 3);
  EXPECT_EQ(behaviours[2]->late, 3);
  // It ran in the first and third frames only. The neighbours of the removed entries reach 3,
  // which shows that none was skipped when the others left.
  EXPECT_EQ(behaviours[3]->late, 2) << "asleep for one frame";
  EXPECT_EQ(behaviours[5]->late, 3);
}

}  // namespace
}  // namespace tl
