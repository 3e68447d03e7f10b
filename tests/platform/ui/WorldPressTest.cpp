/*
 * Checks how a press travels from scripted input through the UI system to objects in the world. A
 * press that no interface graphic takes becomes a ray from a camera, the fake world answers it
 * with an object, and that object's behaviour writes what it hears to a shared log. The tests then
 * compare the log, and the rays asked for, with what the press should have caused. Input is
 * scripted first and takes effect only when the engine steps.
 */
#include <gtest/gtest.h>

#include "ViewTestContext.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/ui/WorldPressHandler.h"

namespace tl {
namespace {

using test::ViewTestContext;

class PressLog : public Behaviour {
 public:
  // The log is borrowed, not owned, so it must outlive the component.
  explicit PressLog(std::vector<std::string>* log) : log_(log) {}
  void WhenPressed() override { log_->push_back(GetObject().Name() + " pressed"); }
  void WhenReleased() override { log_->push_back(GetObject().Name() + " released"); }

 private:
  std::vector<std::string>* log_;
};

// Stands in for the physics world: answers with the object registered for a layer mask and
// records each ray it was asked about.
class FakeWorld : public WorldPressHandler {
 public:
  struct Query {
    Ray ray;
    int mask;
  };
  SceneObject* PickObject(const Ray& ray, int layerMask, float) override {
    queries.push_back({ray, layerMask});
    // Masks are compared for equality, not for shared bits, and the first match wins. An
    // unregistered mask hits nothing.
    for (auto& [mask, object] : objects)
      if (mask == layerMask) return object.Get();
    return nullptr;
  }
  std::vector<std::pair<int, Ref<SceneObject>>> objects;
  std::vector<Query> queries;
};

class WorldPressTest : public ::testing::Test {
 protected:
  WorldPressTest() {
    auto owned = std::make_unique<FakeWorld>();
    // The UI system takes ownership in the move below, so the plain pointer is kept first for the
    // tests to set up answers and read queries.
    world = owned.get();
    view.ui().SetWorldPressHandler(std::move(owned));
    main = MakeCamera("Main", 0, 1);
    crate = MakeTarget("Crate");
  }
  Camera* MakeCamera(const char* name, float depth, int mask) {
    auto* cam = SceneObject::Create(name)->AddComponent<Camera>();
    cam->depth = depth;
    cam->cullingMask = mask;
    // Depth 0 marks the main camera, so cameras added at other depths do not compete for that
    // role.
    cam->isMain = depth == 0;
    return cam;
  }
  SceneObject* MakeTarget(const char* name) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<PressLog>(&log);
    return o;
  }

  // Declared before the engine's context and so destroyed after it: the components' pointers to
  // the log stay valid while the engine is torn down.
  std::vector<std::string> log;
  ViewTestContext view;
  FakeWorld* world;
  Camera* main;
  SceneObject* crate;
};

TEST_F(WorldPressTest, APressOffTheInterfaceRaisesPressedAndReleasedOnTheObjectHit) {
  world->objects.push_back({1, crate});
  view.script().Press({540, 960});
  view.Step();
  ASSERT_EQ(world->queries.size(), 1u);
  // The camera is not turned and the press is at the centre of the 1080x1920 screen, so the ray
  // runs straight along +Z.
  EXPECT_NEAR(world->queries[0].ray.direction.z, 1, 1e-5f) << "through the main camera";
  EXPECT_EQ(log, (std::vector<std::string>{"Crate pressed"}));
  EXPECT_FALSE(view.ui().IsPressOnUI(0));
  view.script().MoveTo({100, 100}).Release();
  view.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Crate pressed", "Crate released"}))
      << "released on the object pressed, wherever the finger lifts";
}

TEST_F(WorldPressTest, APressOnTheInterfaceNeverReachesTheWorld) {
  world->objects.push_back({1, crate});
  Canvas* canvas = view.MakeCanvas();
  // The bar spans the bottom 200 pixels, so the tap at y = 100 lands on it.
  ViewTestContext::MakeImage("Bar", canvas->GetObject(),
                             {{0, 0}, {1, 0}, {0, 200}, {0, 0}, {0.5f, 0}});
  view.script().Tap({540, 100});
  view.Step(2);
  EXPECT_TRUE(world->queries.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(WorldPressTest, CamerasAreAskedTopMostFirstWithTheirMasks) {
  // Depth 5 draws over the main camera's 0, so this one is asked first, with mask 8. Both cameras
  // cover the first tap, and only the soldier may hear of it.
  Camera* board = MakeCamera("Board", 5, 8);
  SceneObject* soldier = MakeTarget("Soldier");
  world->objects = {{1, crate}, {8, soldier}};
  view.script().Tap({540, 960});
  view.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Soldier pressed", "Soldier released"}));

  // The viewport now starts at y = 960, so the tap at y = 400 falls to the main camera alone.
  board->viewport = {0, 0.5f, 1, 0.5f};  // only the top half of the screen
  log.clear();
  world->queries.clear();
  view.script().Tap({540, 400});
  view.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Crate pressed", "Crate released"}));
  ASSERT_EQ(world->queries.size(), 1u) << "the board camera does not cover the point";
}

TEST_F(WorldPressTest, AnObjectDestroyedWhilePressedGetsNoRelease) {
  world->objects.push_back({1, crate});
  view.script().Press({540, 960});
  view.Step();
  Destroy(crate);
  // This step lets the destruction go through while the press is still held, so the release comes
  // when its object is gone.
  view.Step();
  view.script().Release();
  view.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Crate pressed"}));
}

}  // namespace
}  // namespace tl
