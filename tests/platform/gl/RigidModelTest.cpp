// A rig drawn baked must look like its parts drawn one by one, whatever is done to the parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GlFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/DirectionalLight.h"
#include "platform/render/gl/MaterialProperties.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/RigidModel.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

// Vertex colours are bytes while material colours are floats: a step of rounding is allowed.
int LargestDifference(const Bitmap& a, const Bitmap& b) {
  // Looks for the largest gap in a single channel and returns it, 0 for equal pictures. Alpha is
  // left out, and both bitmaps must have the same size.
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      Rgba8 p = a.At(x, y), q = b.At(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return worst;
}

// Runs a real engine with a render system, a sun, a camera, a ground and one rig of four parts.
// The central check draws the same scene twice, once with the RigidModel enabled and once with it
// disabled, and compares the pictures. Tests change a part or the rig between frames to see
// whether the baked version follows.
class RigidModelTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // The camera's screen coordinates are used to look up pixels of the frame, so the screen must
    // have the frame's size.
    Screen::SetSize(kFrameSize, kFrameSize);
    // The engine owns the system; the fixture keeps a plain pointer for drawing frames and reading
    // the counters.
    system_ =
        ctx_.engine().AddSystem(std::make_unique<RenderSystem>(*context_), system_order::kRender);
    SceneObject* light = SceneObject::Create("Sun");
    sun_ = light->AddComponent<DirectionalLight>();
    light->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
    SceneObject* camera = SceneObject::Create("Camera");
    camera->GetTransform().SetPosition({0, 3, -5});
    camera->GetTransform().LookAt({0, 1, 0});
    camera->AddComponent<Camera>()->fieldOfView = 50;
    Part("Ground", nullptr, ground_, Shared(Lit(Color{0.6f, 0.8f, 0.5f, 1})), {}, Vec3::One());
    red_ = Shared(Lit(Color::Red()));
    blue_ = Shared(Lit(Color::Blue()));
    Material glow = Lit(Color{1, 0.7f, 0.2f, 1});
    glow.SetColor("_EmissionColor", Color{0.5f, 0.4f, 0.1f, 1});
    glow_ = Shared(glow);
    Material belt = Lit(Color{0.3f, 0.2f, 0.1f, 1});
    belt.SetFloat("_OutlineWidth", 0.03f);
    belt_ = Shared(belt);
    // Comes last because the parts take the materials made above.
    BuildRig();
  }
  // The screen size is shared between tests, so it is put back.
  void TearDown() override { Screen::ResetToDefaults(); }

  // Copies the material to the heap, so a local or temporary one may be passed in.
  static std::shared_ptr<const Material> Shared(const Material& m) {
    return std::make_shared<Material>(m);
  }
  MeshRenderer* Part(const char* name, SceneObject* parent, std::shared_ptr<const Mesh> mesh,
                     std::shared_ptr<const Material> material, Vec3 at, Vec3 scale) {
    SceneObject* o = SceneObject::Create(name);
    // A part without a parent stays at the root of the scene. Position and scale are set after
    // parenting and are therefore relative to the parent.
    if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
    o->GetTransform().SetLocalPosition(at);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetMaterial(std::move(material));
    return r;
  }

  // A body, an arm that turns, a glowing visor (another look) and an outlined belt.
  void BuildRig(Vec3 at = {}) {
    // Each call points model_, body_ and arm_ at the new rig, and an earlier rig stays in the
    // scene unless it is destroyed.
    SceneObject* rig = SceneObject::Create("Rig");
    rig->GetTransform().SetPosition(at);
    rig->GetTransform().SetRotation(Quat::Euler(0, 200, 0));
    model_ = rig->AddComponent<RigidModel>();
    body_ = Part("Body", rig, box_, red_, {0, 1, 0}, {0.8f, 1.2f, 0.5f});
    // A child of the body, so it inherits the body's scale: the offset of 0.7 becomes 0.7 * 0.8 =
    // 0.56 sideways, and the width 0.3 * 0.8 = 0.24.
    arm_ = Part("Arm", &body_->GetObject(), box_, blue_, {0.7f, 0.1f, 0}, {0.3f, 0.9f, 0.3f});
    Part("Visor", &body_->GetObject(), box_, glow_, {0, 0.3f, -0.5f}, {0.6f, 0.15f, 0.1f});
    Part("Belt", &body_->GetObject(), sphere_, belt_, {0, -0.4f, 0}, {1.1f, 0.1f, 1.1f});
  }

  Bitmap Frame() {
    // The engine steps before the drawing, so that changes made by the test have taken effect in
    // the frame.
    ctx_.Step();
    system_->DrawFrame();
    return system_->GetRenderer().ReadPixels();
  }
  // The frame drawn baked, then with the rig switched off so that each part draws itself.
  void ExpectBakedLooksLikeParts(const std::string& name) {
    // Ends with the model enabled again, so a test can go on with the baked rig. The two pictures
    // come from different engine steps, which means that nothing in the scene may move by itself.
    model_->SetEnabled(true);
    Bitmap baked = Frame();
    model_->SetEnabled(false);
    Bitmap parts = Frame();
    model_->SetEnabled(true);
    // The pictures are saved only on failure, since the message is not evaluated otherwise.
    EXPECT_LE(LargestDifference(baked, parts), 3)
        << Save(baked, name + "_baked") << " against " << Save(parts, name + "_parts");
  }
  // Read it straight after Frame, before another frame replaces the numbers.
  int DrawCalls() const { return system_->GetRenderer().Stats().drawCalls; }
  // The ground in front of the body, darker than farther out only under a blob: the light
  // casts the body's own shadow behind it.
  void ExpectBlobUnderTheRig(bool shown) {
    const Camera& camera = *Camera::AllByDepth().front();
    Bitmap frame = Frame();
    auto at = [&](Vec3 p) {
      Vec3 s = camera.WorldToScreenPoint(p);
      // Screen y counts from the bottom and bitmap rows from the top. In a frame 100 high, y = 0
      // is row 99.
      return frame.At(static_cast<int>(s.x), frame.Height() - 1 - static_cast<int>(s.y));
    };
    Rgba8 near = at({0, 0, -0.45f}), far = at({2.5f, 0, -0.45f});
    // Compares in both directions: with shown the near ground must be darker by more than 8 steps
    // of green, without it must not be. The rig has to stand at the origin for these two points to
    // fit.
    EXPECT_EQ(near.g + 8 < far.g, shown) << Save(frame, shown ? "rig_blob" : "rig_no_blob");
  }

  EngineTestContext ctx_;
  // The engine and its scene own what these point to. After a rig is destroyed, the pointers to it
  // are invalid until BuildRig sets them again.
  RenderSystem* system_ = nullptr;
  RigidModel* model_ = nullptr;
  DirectionalLight* sun_ = nullptr;
  MeshRenderer *body_ = nullptr, *arm_ = nullptr;
  std::shared_ptr<const Material> red_, blue_, glow_, belt_;
  // Shared by body, arm and visor, and not const here, so that a test can give all three a low
  // detail twin at once.
  std::shared_ptr<Mesh> box_ = std::make_shared<Mesh>(MeshPrimitives::Box());
  std::shared_ptr<Mesh> sphere_ = std::make_shared<Mesh>(MeshPrimitives::Sphere());
  std::shared_ptr<Mesh> ground_ = std::make_shared<Mesh>(MeshPrimitives::Plane({20, 20}));
};

TEST_F(RigidModelTest, BakedRigLooksLikeItsPartsAndTakesOneDrawPerLook) {
  ExpectBakedLooksLikeParts("rig_still");
  model_->SetEnabled(false);
  Frame();
  // The ground is drawn in both counts and cancels out of the comparison.
  int perPart = DrawCalls();
  model_->SetEnabled(true);
  Frame();
  // Body and arm share a look, the visor glows and the belt is outlined: three draws where there
  // were four, in the forward and in the shadow pass.
  EXPECT_EQ(DrawCalls(), perPart - 2);
}

TEST_F(RigidModelTest, CopiesOfAModelShareOneBakeAndDrawAsInstances) {
  Frame();
  int one = DrawCalls();
  arm_->GetTransform().SetLocalEulerAngles({0, 0, 40});  // posed differently when it bakes
  BuildRig({1.5f, 0, 1});
  Frame();
  // The second rig adds no draw call: its looks join the batches of the first, even though their
  // arms are posed differently.
  EXPECT_EQ(DrawCalls(), one);
  // The pointers now belong to the second rig, so just that one is switched between baked and
  // parts. The first stays baked in both pictures.
  ExpectBakedLooksLikeParts("rig_two_copies");
}

TEST_F(RigidModelTest, PartsMovedAfterTheBakeFollowTheirBones) {
  Frame();  // bakes
  // Moves something at each level after the bake: the arm within the body, the body within the rig
  // and the rig in the world. Vertices frozen in their baked place would show up at once.
  arm_->GetTransform().SetLocalEulerAngles({0, 0, 70});
  body_->GetTransform().SetLocalPosition({0.4f, 1.2f, 0});
  model_->GetTransform().SetPosition({-0.5f, 0, 0.5f});
  ExpectBakedLooksLikeParts("rig_moved");
}

// The phones' variant of the skinned programs.
class RigidModelGlesTest : public RigidModelTest {
 protected:
  // Runs once before the suite's first test, so the context is already the OpenGL ES one when
  // SetUp builds the render system on it.
  static void SetUpTestSuite() { Open(GraphicsApi::OpenGLES); }
};

TEST_F(RigidModelGlesTest, PartsMovedAfterTheBakeFollowTheirBones) {
  Frame();
  arm_->GetTransform().SetLocalEulerAngles({0, 0, 70});
  model_->GetTransform().SetPosition({-0.5f, 0, 0.5f});
  // Both pictures are drawn with OpenGL ES, so differences between the two APIs play no part.
  ExpectBakedLooksLikeParts("rig_moved_gles");
}

TEST_F(RigidModelTest, WhateverIsDoneToAPartTheRigStillLooksLikeItsParts) {
  struct Case {
    const char* name;
    // Applied to the arm of a rig that has already been baked.
    std::function<void(MeshRenderer& arm)> change;
  };
  const Case cases[] = {
      {"hidden", [](MeshRenderer& arm) { arm.GetObject().SetActive(false); }},
      {"flash",
       [](MeshRenderer& arm) {
         MaterialProperties flash;
         flash.SetColor("_Color", Color::White());
         arm.SetPropertyOverrides(flash);
       }},
      {"new_material", [](MeshRenderer& arm) { arm.SetMaterial(Shared(Lit(Color::Green()))); }},
      {"no_shadow", [](MeshRenderer& arm) { arm.castShadows = false; }},
      {"other_layer", [](MeshRenderer& arm) { arm.GetObject().SetLayer(5); }},
      {"destroyed", [](MeshRenderer& arm) { Destroy(&arm.GetObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with a new rig, since the changes are not undone. The frame after it lets
    // the old rig go before the new one is built.
    Destroy(&model_->GetObject());
    Frame();
    BuildRig();
    Frame();  // bakes
    // The last case leaves arm_ pointing at a destroyed part. What follows uses the model alone.
    c.change(*arm_);
    ExpectBakedLooksLikeParts(std::string("rig_") + c.name);
  }
}

TEST_F(RigidModelTest, AFarRigDrawsItsLowDetailTwins) {
  auto small = std::make_shared<Mesh>(MeshPrimitives::Box({0.2f, 0.2f, 0.2f}));
  // Set before the rig is drawn for the first time, so the bake can take in the twins.
  box_->SetLowDetail(small);
  Destroy(&model_->GetObject());
  Frame();
  BuildRig();
  // In the body's own space the full box reaches to 0.5 and the twin to 0.1. At 0.45 this point is
  // covered by the body in full detail and by nothing of it in low detail.
  Vec3 bodyCorner = body_->GetTransform().TransformPoint({0.45f, 0.45f, 0});
  const Camera& camera = *Camera::AllByDepth().front();
  auto under = [&](const Bitmap& frame) {
    Vec3 s = camera.WorldToScreenPoint(bodyCorner);
    return frame.At(static_cast<int>(s.x), frame.Height() - 1 - static_cast<int>(s.y));
  };
  Bitmap full = Frame();
  EXPECT_TRUE(IsRed(under(full))) << Save(full, "rig_full_detail");

  // The camera is about 5.8 from the rig's origin, sqrt(3 * 3 + 5 * 5), so a limit of 1 makes the
  // rig a far one without moving it.
  model_->lowDetailDistance = 1;
  Bitmap low = Frame();
  EXPECT_FALSE(IsRed(under(low))) << Save(low, "rig_low_detail");

  // Its parts drawing themselves (a crowd being shot flashes all the time) keep the low detail.
  MaterialProperties flash;
  flash.SetColor("_Color", Color{1, 0.2f, 0.2f, 1});
  // An override on one part is enough to make the rig draw in parts.
  body_->SetPropertyOverrides(flash);
  Bitmap flashing = Frame();
  EXPECT_FALSE(IsRed(under(flashing))) << Save(flashing, "rig_low_detail_flashing");
}

TEST_F(RigidModelTest, AFarRigLaysABlobShadowInsteadOfCasting) {
  auto statsOf = [this] {
    Frame();
    return system_->GetRenderer().Stats();
  };
  // The baked pass has to come first, because the override set in the second is never taken off.
  for (bool flashing : {false, true}) {
    SCOPED_TRACE(flashing ? "drawn in parts" : "baked");
    if (flashing) {
      MaterialProperties flash;
      flash.SetColor("_Color", Color::White());
      arm_->SetPropertyOverrides(flash);
    }
    // The rig stays where it is and the limit moves: about 5.8 away, it is near with 100 and far
    // with 1.
    model_->shadowDistance = 100;
    RenderStats casting = statsOf();
    ExpectBlobUnderTheRig(false);
    model_->shadowDistance = 1;
    RenderStats blob = statsOf();
    // Fewer and not zero, as other things in the scene may still cast.
    EXPECT_LT(blob.shadowTriangles, casting.shadowTriangles);
    EXPECT_EQ(blob.instances, casting.instances + 1) << "the blob";
    ExpectBlobUnderTheRig(true);
    // A view without shadows shows none: a blob would be the only one on screen.
    sun_->shadows = false;
    // The same count as when casting: without shadows the rig draws as before, and no blob is
    // added.
    EXPECT_EQ(statsOf().instances, casting.instances);
    ExpectBlobUnderTheRig(false);
    // The next pass needs the sun's shadows back to measure a casting rig.
    sun_->shadows = true;
  }
}

// A camera that needs no detail (a puddle's mirror) draws even the nearest rig as its twins.
TEST_F(RigidModelTest, ACameraWithoutAFullDetailBudgetDrawsTheTwins) {
  auto small = std::make_shared<Mesh>(MeshPrimitives::Box({0.2f, 0.2f, 0.2f}));
  box_->SetLowDetail(small);
  Destroy(&model_->GetObject());
  Frame();
  BuildRig();
  Vec3 bodyCorner = body_->GetTransform().TransformPoint({0.45f, 0.45f, 0});
  Camera& camera = *Camera::AllByDepth().front();
  // There is one rig, so a budget of 1 covers it and a budget of 0 leaves it none. The distance
  // limits are untouched, which leaves the budget as the sole cause of the change.
  for (int budget : {1, 0}) {
    camera.fullDetailRigs = budget;
    Bitmap frame = Frame();
    Vec3 s = camera.WorldToScreenPoint(bodyCorner);
    Rgba8 corner = frame.At(static_cast<int>(s.x), frame.Height() - 1 - static_cast<int>(s.y));
    EXPECT_EQ(IsRed(corner), budget > 0)
        << "budget " << budget << ": " << Save(frame, "rig_budget_" + std::to_string(budget));
  }
}

}  // namespace
}  // namespace tl::test
