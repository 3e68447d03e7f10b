/*
 * Checks a second camera that is mirrored through a plane to draw what puddles show. Each test
 * builds a small scene with a main camera, a plane and a manager, then fires the
 * before-camera-render event by hand. In that event the mirror is placed, its texture reaches the
 * puddle material and its windows are chosen, and the results are read back from the manager and
 * the shared material. Screen size is global, so tests that change it reset it at the end of each
 * case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"
#include "platform/math/MathUtil.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/RenderTexture.h"
#include "presentation/PlanarReflectionManager.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

using tl::Vec3;

// Compares axis by axis with a tolerance of 0.001, since the values come out of rotations. The
// checks are non-fatal, so one call can report three wrong axes.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Flips the part of v along n and keeps the rest; n must have length 1. With v = (0, -1, 1) and n
// = (0, 1, 0) the dot product is -1, so the result is (0, -1, 1) + (0, 2, 0) = (0, 1, 1).
Vec3 Reflected(Vec3 v, Vec3 n) { return v - n * (2 * Vec3::Dot(v, n)); }

TEST(PlanarReflectionManagerTest, TheReflectionCameraStandsMirroredAndLooksAlongTheMirroredView) {
  struct Case {
    const char* name;
    Vec3 planePosition, planeEuler;
    Vec3 cameraPosition, cameraEuler;
  };
  // Turning the plane by 70 degrees leaves its normal pointing up, while the 30 degree roll tips
  // it, so a mirror that merely negated the world height would fail the last case.
  const Case cases[] = {
      {"game view over a puddle", {0, 0.02f, 0}, {0, 0, 0}, {2, 14, -10}, {50, 0, 0}},
      {"turned plane, turned camera", {1, 0, 3}, {0, 70, 0}, {-3, 5, -2}, {25, -40, 10}},
      {"tilted mirror", {0, 1, 0}, {0, 0, 30}, {0, 6, -6}, {35, 15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tl::test::GameTestContext ctx;
    tl::Screen::SetSize(540, 960);
    tl::SceneObject* mainObject = tl::SceneObject::Create("Main Camera");
    mainObject->GetTransform().SetPosition(c.cameraPosition);
    mainObject->GetTransform().SetEulerAngles(c.cameraEuler);
    auto* main = mainObject->AddComponent<tl::Camera>();
    main->isMain = true;
    main->fieldOfView = 50;
    main->clearColor = tl::Color{0.5f, 0.7f, 0.9f, 1};
    auto* other = tl::SceneObject::Create("Other Camera")->AddComponent<tl::Camera>();
    tl::SceneObject* plane = tl::SceneObject::Create("Mirror");
    plane->GetTransform().SetPosition(c.planePosition);
    plane->GetTransform().SetEulerAngles(c.planeEuler);
    auto material = std::make_shared<tl::Material>();
    // Read before the manager exists, so the test can tell that nothing is set too early and that
    // the old texture comes back at the end.
    auto initial = material->GetTexture("_ReflectionTex");
    auto* manager = tl::SceneObject::Create("Puddles")->AddComponent<PlanarReflectionManager>();
    manager->reflectPlane = plane;
    manager->puddleMaterial = tl::AssetRef<tl::Material>("Materials/Test Puddle", material);
    manager->cullingMask = 0b1011;
    manager->resolutionDivider = 3;
    ctx.Step();

    tl::Camera* mirror = manager->ReflectCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetObject().Name(), "reflectionCamera");
    EXPECT_FALSE(mirror->Enabled()) << "drawn by hand only";
    EXPECT_EQ(mirror->cullingMask, 0b1011);
    EXPECT_EQ(mirror->fieldOfView, 50.0f);
    EXPECT_EQ(mirror->clearColor, main->clearColor);
    EXPECT_EQ(tl::Camera::Main(), main);
    ASSERT_NE(manager->Texture(), nullptr);
    // A divider of 3 turns the 540 by 960 screen into 180 by 320.
    EXPECT_EQ(manager->Texture()->Width(), 180);
    EXPECT_EQ(manager->Texture()->Height(), 320);

    Vec3 before = mirror->GetTransform().Position();
    tl::RenderSystem::BeforeCameraRender().Invoke(*other);
    EXPECT_EQ(mirror->GetTransform().Position(), before) << "only the main camera is mirrored";
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), initial);

    tl::RenderSystem::BeforeCameraRender().Invoke(*main);
    const tl::Transform& p = plane->GetTransform();
    Vec3 n = p.Up();
    // The expected place is found by negating the height in the plane's own space. In the first
    // case the camera is 13.98 above the plane, so its image is 13.98 below, at world height 0.02
    // - 13.98 = -13.96.
    Vec3 local = p.InverseTransformPoint(c.cameraPosition);
    ExpectNear(mirror->GetTransform().Position(), p.TransformPoint({local.x, -local.y, local.z}),
               "position");
    // A second way to the same point that needs only the normal: 14 - 2 * 13.98 = -13.96 in the
    // first case.
    float height = Vec3::Dot(c.cameraPosition - c.planePosition, n);
    ExpectNear(mirror->GetTransform().Position(), c.cameraPosition - n * (2 * height),
               "the mirror image of the camera");
    const tl::Transform& m = main->GetTransform();
    // Forward and up are both reflected, and a rotation can't reflect the right axis as well, so
    // that one ends up reversed. This is why the picture comes out swapped left to right.
    ExpectNear(mirror->GetTransform().Forward(), Reflected(m.Forward(), n), "forward");
    ExpectNear(mirror->GetTransform().Up(), Reflected(m.Up(), n), "up");
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), manager->Texture());

    tl::Destroy(&manager->GetObject());
    ctx.Step();
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), initial) << "the material is given back";
    tl::Screen::ResetToDefaults();
  }
}

// Without a main camera at the start there is nothing to mirror, so the manager has to make its
// camera later, inside the render event.
TEST(PlanarReflectionManagerTest, ALevelLoadedWithoutACameraGetsItsMirrorWhenOneDraws) {
  tl::test::GameTestContext ctx;
  tl::SceneObject* plane = tl::SceneObject::Create("Mirror");
  auto* manager = tl::SceneObject::Create("Puddles")->AddComponent<PlanarReflectionManager>();
  manager->reflectPlane = plane;
  ctx.Step();
  EXPECT_EQ(manager->ReflectCamera(), nullptr);

  tl::SceneObject* eye = tl::SceneObject::Create("Main Camera");
  eye->GetTransform().SetPosition({0, 10, -8});
  auto* main = eye->AddComponent<tl::Camera>();
  main->isMain = true;
  // No step runs after the camera is added, so this one call both makes and places the mirror.
  // With the plane at the origin, height 10 becomes -10.
  tl::RenderSystem::BeforeCameraRender().Invoke(*main);
  ASSERT_NE(manager->ReflectCamera(), nullptr);
  ExpectNear(manager->ReflectCamera()->GetTransform().Position(), {0, -10, -8}, "position");
}


// The level and its puddles are made in the frame that draws them first, before any start.
TEST(PlanarReflectionManagerTest, PuddlesCreatedThisFrameShowTheirMirrorAtTheFirstDraw) {
  tl::test::GameTestContext ctx;
  tl::SceneObject* eye = tl::SceneObject::Create("Main Camera");
  eye->GetTransform().SetPosition({0, 10, -8});
  auto* main = eye->AddComponent<tl::Camera>();
  main->isMain = true;
  // Steps the camera alone; the manager is added afterwards and so is still unstarted when the
  // event fires.
  ctx.Step();
  auto material = std::make_shared<tl::Material>();
  auto* manager = tl::SceneObject::Create("Puddles")->AddComponent<PlanarReflectionManager>();
  manager->reflectPlane = tl::SceneObject::Create("Mirror");
  manager->puddleMaterial = tl::AssetRef<tl::Material>("Materials/Test Puddle", material);
  ASSERT_FALSE(manager->Started());
  tl::RenderSystem::BeforeCameraRender().Invoke(*main);
  ASSERT_NE(manager->Texture(), nullptr);
  EXPECT_EQ(material->GetTexture("_ReflectionTex"), manager->Texture());
}

// The puddles read the mirror where they stand on the screen, mirrored left to right: the mirror
// draws only those windows, and nothing at all while no puddle is in view.
TEST(PlanarReflectionManagerTest, OnlyPuddlesInViewOpenWindowsInTheMirror) {
  constexpr int kWater = 4;
  struct Case {
    const char* name;
    Vec3 at;
    bool puddleMaterial;
    int layer;
    bool seen;
  } cases[] = {
      {"a puddle in view", {2, 0, 1}, true, kWater, true},
      {"a puddle across the edge of the screen", {4.5f, 0, 1}, true, kWater, true},
      {"a puddle behind the camera", {0, 0, -30}, true, kWater, false},
      {"a puddle off to the side", {40, 0, 0}, true, kWater, false},
      {"another material in view", {2, 0, 1}, false, kWater, false},
      {"a puddle on a layer the camera leaves out", {2, 0, 1}, true, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tl::test::GameTestContext ctx;
    tl::Screen::SetSize(540, 960);
    tl::SceneObject* eye = tl::SceneObject::Create("Main Camera");
    eye->GetTransform().SetPosition({0, 14, -10});
    eye->GetTransform().SetEulerAngles({50, 0, 0});
    auto* main = eye->AddComponent<tl::Camera>();
    main->isMain = true;
    main->fieldOfView = 50;
    main->cullingMask = ~static_cast<int>(tl::Layers::Bit(6));
    auto puddle = std::make_shared<tl::Material>();
    tl::SceneObject* water = tl::SceneObject::Create("Water");
    water->SetLayer(c.layer);
    water->GetTransform().SetPosition(c.at);
    water->GetTransform().SetLocalScale({2.8f, 0.01f, 1.9f});
    auto* renderer = water->AddComponent<tl::MeshRenderer>();
    renderer->SetMesh(std::make_shared<tl::Mesh>(tl::MeshPrimitives::Cylinder()));
    // The other material is built the same way as the puddle's, so it is its identity that keeps
    // the renderer from counting as a puddle.
    renderer->SetMaterial(c.puddleMaterial ? puddle : std::make_shared<tl::Material>());
    auto* manager = tl::SceneObject::Create("Puddles")->AddComponent<PlanarReflectionManager>();
    manager->reflectPlane = tl::SceneObject::Create("Mirror");
    manager->puddleMaterial = tl::AssetRef<tl::Material>("Materials/Test Puddle", puddle);
    ctx.Step();
    tl::RenderSystem::BeforeCameraRender().Invoke(*main);

    tl::Camera* mirror = manager->ReflectCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->drawShadows);
    EXPECT_FALSE(mirror->drawEffects);
    EXPECT_EQ(mirror->fullDetailRigs, 0) << "characters in a puddle are their low-detail twins";
    if (!c.seen) {
      EXPECT_TRUE(manager->Windows().empty()) << "the mirror is not drawn";
      tl::Screen::ResetToDefaults();
      continue;
    }
    ASSERT_EQ(manager->Windows().size(), 1u);
    tl::Rect window = manager->Windows().front();
    EXPECT_EQ(mirror->windows, manager->Windows());
    // Both visible puddles lie right of the centre, so the mirrored window can't also cover the
    // place where they stand: a point at 0.7 across is looked up at 1 - 0.7 = 0.3.
    Vec3 seen = main->WorldToViewportPoint(c.at);
    EXPECT_TRUE(window.Contains({1 - seen.x, seen.y})) << "mirrored as the shader reads it";
    EXPECT_FALSE(window.Contains({seen.x, seen.y})) << "not where the puddle is";
    // The window has to fit the puddle rather than cover half the screen, and it stays within the
    // screen even for the puddle that crosses the edge.
    EXPECT_LT(window.width, 0.5f);
    EXPECT_GE(window.x, 0.0f);
    EXPECT_LE(window.XMax(), 1.0f);
    tl::Screen::ResetToDefaults();
  }
}

}  // namespace
}  // namespace game
