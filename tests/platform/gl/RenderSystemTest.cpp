/*
 * Runs the whole render system on small scenes and checks pixels at places found with the camera's
 * own projection. The fixture adds the system to a test engine and builds cameras and coloured
 * boxes over a white ground, where red means the box was drawn and a light pixel means it was not.
 * Frame renders twice, once inside the engine step and once directly, so anything counted per draw
 * comes out doubled. A smaller fixture loads materials from scratch files. The last test layers a
 * camera, an interface panel and a model camera.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "support/ScratchAssets.h"

#include <filesystem>
#include <fstream>

#include "GlFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/DirectionalLight.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

class RenderSystemTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // WorldToScreenPoint works in screen pixels, so the screen must be as large as the picture
    // that is read back or the probes land in the wrong place.
    Screen::SetSize(kFrameSize, kFrameSize);
    // The engine takes ownership; system_ is a borrowed pointer, valid while ctx_ lives.
    system_ =
        ctx_.engine().AddSystem(std::make_unique<RenderSystem>(*context_), system_order::kRender);
  }
  // The screen size is global and would otherwise leak into later tests.
  void TearDown() override { Screen::ResetToDefaults(); }

  Camera* MakeCamera(Vec3 at, Vec3 target, float depth = 0) {
    SceneObject* o = SceneObject::Create("Camera");
    o->GetTransform().SetPosition(at);
    o->GetTransform().LookAt(target);
    auto* camera = o->AddComponent<Camera>();
    camera->depth = depth;
    camera->fieldOfView = 50;
    return camera;
  }
  // Each renderer gets a material of its own, so colouring one object leaves the others alone.
  MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<const Mesh> mesh, Color colour,
                             Vec3 at, const Shader& shader = Shader::ToonLit()) {
    auto material = std::make_shared<Material>(shader);
    material->SetColor("_Color", colour);
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetMaterial(material);
    return r;
  }
  void Ground() { MakeRenderer("Ground", ground_, Color::White(), {}); }

  // The pixel (rows top down) under a world point, by the camera's own math.
  static Rgba8 Under(const Bitmap& frame, const Camera& camera, Vec3 world) {
    Vec3 s = camera.WorldToScreenPoint(world);
    // Screen y counts up from the bottom and bitmap rows count down from the top: in a picture 100
    // high, y 0.4 is row 99.
    return frame.At(static_cast<int>(s.x), frame.Height() - 1 - static_cast<int>(s.y));
  }
  // The direct draw after the step leaves a complete picture in the frame buffer for ReadPixels.
  // Tests that count draws rely on there being two.
  Bitmap Frame() {
    ctx_.Step();
    system_->DrawFrame();
    return system_->GetRenderer().ReadPixels();
  }

  EngineTestContext ctx_;
  RenderSystem* system_ = nullptr;
  std::shared_ptr<Mesh> box_ = std::make_shared<Mesh>(MeshPrimitives::Box());
  std::shared_ptr<Mesh> ground_ = std::make_shared<Mesh>(MeshPrimitives::Plane({20, 20}));
};

TEST_F(RenderSystemTest, CameraDrawsTheSceneRenderersWhereItsMathSays) {
  Camera* camera = MakeCamera({0, 6, -8}, {});
  Ground();
  MakeRenderer("Box", box_, Color::Red(), {1, 0.5f, 1});
  Bitmap frame = Frame();
  std::string png = Save(frame, "system_red_box");
  EXPECT_TRUE(IsRed(Under(frame, *camera, {1, 0.5f, 1}))) << png;
  EXPECT_TRUE(IsLight(Under(frame, *camera, {-3, 0, 0}))) << png;
}

TEST_F(RenderSystemTest, OnlyActiveEnabledRenderersOnVisibleLayersDraw) {
  Camera* camera = MakeCamera({0, 6, -8}, {});
  camera->cullingMask = Layers::kEverything & ~Layers::Bit(4);
  Ground();
  // One box per reason to be hidden, spread out so that each probe meets its own box or the ground
  // behind it.
  Vec3 spots[] = {{-2, 0.5f, 0}, {0, 0.5f, 0}, {2, 0.5f, 0}, {0, 0.5f, 2}};
  MeshRenderer* shown = MakeRenderer("Shown", box_, Color::Red(), spots[0]);
  MakeRenderer("Disabled", box_, Color::Red(), spots[1])->SetEnabled(false);
  MakeRenderer("Inactive", box_, Color::Red(), spots[2])->GetObject().SetActive(false);
  MakeRenderer("Culled", box_, Color::Red(), spots[3])->GetObject().SetLayer(4);
  Bitmap frame = Frame();
  std::string png = Save(frame, "system_visibility");
  EXPECT_TRUE(IsRed(Under(frame, *camera, spots[0]))) << png;
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(IsLight(Under(frame, *camera, spots[i]))) << i << png;

  // The same spot was red a frame ago, so a light pixel now shows that the destroyed renderer has
  // left the draw list.
  Destroy(&shown->GetObject());
  Bitmap after = Frame();
  EXPECT_TRUE(IsLight(Under(after, *camera, spots[0]))) << Save(after, "system_destroyed");
}

TEST_F(RenderSystemTest, SlotOverridesWinOverWholeRendererOverrides) {
  Camera* camera = MakeCamera({0, 4, -5}, {0, 0.5f, 0});
  Ground();
  MeshRenderer* r = MakeRenderer("Box", box_, Color::Red(), {0, 0.5f, 0});
  MaterialProperties green, flat;
  green.SetColor("_Color", Color::Green());
  // Turns shading off, which lets the test below compare with an exact blue instead of a rough
  // one.
  flat.SetFloat("_Shadow", 0.0f);
  r->SetPropertyOverrides(green);
  Bitmap whole = Frame();
  EXPECT_TRUE(IsGreen(Under(whole, *camera, {0, 0.5f, 0}))) << Save(whole, "system_override");
  MaterialProperties blue;
  blue.SetColor("_Color", Color::Blue());
  // The colour is now set on slot 0 and the shadow value on the whole renderer. The result needs
  // both, so the two sets must be merged, not chosen between.
  r->SetPropertyOverrides(blue, 0);
  r->SetPropertyOverrides(flat);  // replaces the green whole-renderer set
  Bitmap slot = Frame();
  std::string png = Save(slot, "system_slot_override");
  EXPECT_EQ(Under(slot, *camera, {0, 0.5f, 0}), (Rgba8{0, 0, 255, 255}))
      << "blue from the slot, unshaded from the whole renderer: " << png;
  MaterialProperties read;
  EXPECT_TRUE(r->GetPropertyOverrides(read, 0));
  EXPECT_NE(read.FindColor("_Color"), nullptr);
  // Slot 3 was given no overrides, so the read reports that there is nothing.
  EXPECT_FALSE(r->GetPropertyOverrides(read, 3));
  // Setting an empty set clears that level; once both levels are empty there is no override object
  // at all.
  r->SetPropertyOverrides({}, 0);
  r->SetPropertyOverrides({});
  EXPECT_EQ(r->OverridesFor(0), nullptr);
}

TEST_F(RenderSystemTest, CameraIntoARenderTextureFeedsAMaterialDrawnLater) {
  auto target = RenderTexture::Create(64, 64);
  // Created first but with the higher depth, so a correct order must come from depth and not from
  // creation.
  Camera* screen = MakeCamera({0, 0, -3}, {}, 1);
  screen->cullingMask = Layers::Bit(0);
  Camera* minimap = MakeCamera({0, 10, 20}, {0, 0, 20}, 0);
  minimap->target = {target->Id(), 64, 64};
  // The box sits on layer 6, which the screen camera does not draw. Red on screen can therefore
  // reach it only through the texture.
  minimap->cullingMask = Layers::Bit(6);
  minimap->clearColor = Color::Green();
  MeshRenderer* red = MakeRenderer("Far", box_, Color::Red(), {0, 0, 20});
  red->GetObject().SetLayer(6);
  auto quad = std::make_shared<Mesh>(MeshPrimitives::Quad({2, 2}));
  auto screenMaterial = std::make_shared<Material>(Shader::Unlit());
  screenMaterial->SetTexture("_MainTex", target);
  // Replaces the plain material made by the helper with the one that shows the render texture.
  MakeRenderer("Monitor", quad, Color::White(), {})->SetMaterial(screenMaterial);
  std::vector<std::string> order;
  auto watch = RenderSystem::BeforeCameraRender().Subscribe(
      [&](Camera& c) { order.push_back(&c == minimap ? "minimap" : "screen"); });
  Bitmap frame = Frame();
  std::string png = Save(frame, "system_minimap");
  // Two cameras in each of the two draws of Frame make four entries. The minimap has to come
  // first, or the quad would show a texture that is not yet drawn.
  EXPECT_EQ(order, (std::vector<std::string>{"minimap", "screen", "minimap", "screen"}))
      << "every frame, in depth order";
  EXPECT_TRUE(IsRed(Under(frame, *screen, {0, 0, 0}))) << "the box in the middle: " << png;
  // Close to the quad's corner, well away from the box in the middle of the minimap.
  EXPECT_TRUE(IsGreen(Under(frame, *screen, {0.9f, 0.9f, 0}))) << "its clear colour: " << png;
}

TEST_F(RenderSystemTest, ItemSourcesAddWhatEachCameraSees) {
  Camera* camera = MakeCamera({0, 6, -8}, {});
  Ground();
  Material red = Lit(Color::Red());
  int calls = 0;
  system_->AddItemSource([&](const RenderView& view, std::vector<DrawItem>& items) {
    ++calls;
    EXPECT_EQ(view.cullingMask, camera->cullingMask);
    // The item holds plain pointers, so the mesh and the material must outlive the draw; here the
    // fixture and the test body keep them.
    items.push_back({box_.get(), &red, Mat4::TRS({-1, 0.5f, 1}, {}, Vec3::One())});
  });
  Bitmap frame = Frame();
  EXPECT_TRUE(IsRed(Under(frame, *camera, {-1, 0.5f, 1}))) << Save(frame, "system_source");
  EXPECT_EQ(calls, 2) << "the stepped frame and the drawn one";
}

TEST_F(RenderSystemTest, ACameraWithoutEffectsAsksNoItemSource) {
  Camera* camera = MakeCamera({0, 6, -8}, {});
  // Switches off item sources for this camera: the source is not called at all, rather than called
  // and its items dropped.
  camera->drawEffects = false;
  Ground();
  Material red = Lit(Color::Red());
  int calls = 0;
  system_->AddItemSource([&](const RenderView&, std::vector<DrawItem>& items) {
    ++calls;
    items.push_back({box_.get(), &red, Mat4::TRS({-1, 0.5f, 1}, {}, Vec3::One())});
  });
  Bitmap frame = Frame();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(IsRed(Under(frame, *camera, {-1, 0.5f, 1}))) << Save(frame, "system_no_effects");
}

TEST_F(RenderSystemTest, DisabledCameraDrawsOnlyWhenRenderedByHand) {
  Camera* main = MakeCamera({0, 6, -8}, {});
  main->clearColor = Color::Black();
  auto target = RenderTexture::Create(32, 32);
  Camera* manual = MakeCamera({0, 6, -8}, {});
  manual->target = {target->Id(), 32, 32};
  manual->clearColor = Color::Blue();
  manual->SetEnabled(false);
  Frame();
  // Even the alpha is zero. A camera that had merely cleared the texture would have left an opaque
  // blue, so nothing at all was drawn into it.
  EXPECT_EQ(system_->GetRenderer().ReadPixels(target.get()).At(16, 16), (Rgba8{0, 0, 0, 0}));
  // An explicit call draws the camera although it is disabled.
  system_->Render(*manual);
  EXPECT_EQ(system_->GetRenderer().ReadPixels(target.get()).At(16, 16), (Rgba8{0, 0, 255, 255}));
}

TEST_F(RenderSystemTest, CameraWhoseTargetIsGoneIsSkippedWithOneWarning) {
  Camera* camera = MakeCamera({0, 6, -8}, {});
  // The temporary pointer is the texture's owner here, so the camera is left with an id that
  // refers to nothing.
  camera->target = {RenderTexture::Create(8, 8)->Id(), 8, 8};  // released at once
  LogCapture log;
  Frame();
  Frame();
  // Two calls of Frame are four draws, yet the warning must appear once and not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no longer exists"));
}

TEST_F(RenderSystemTest, DirectionalLightColoursTheScene) {
  Camera* camera = MakeCamera({0, 6, -8}, {});
  Ground();
  SceneObject* sun = SceneObject::Create("Sun");
  sun->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  auto* light = sun->AddComponent<DirectionalLight>();
  light->color = Color::Red();
  // With no ambient light the white ground takes its colour from the sun alone, so the expected
  // pixel is pure red.
  light->skyAmbient = light->groundAmbient = Color::Black();
  Bitmap frame = Frame();
  std::string png = Save(frame, "system_light");
  EXPECT_TRUE(Near(Under(frame, *camera, {0, 0, 0}), {255, 0, 0, 255}, 2)) << png;
  // An inactive light no longer counts, and the scene must not stay red or turn black.
  sun->SetActive(false);
  EXPECT_TRUE(IsLight(Under(Frame(), *camera, {0, 0, 0}))) << "back to the default light";
}

// Works on JSON and image files in a scratch folder. The render types must be registered before a
// load, as the loader is asked for a Material by type.
class MaterialAssetTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderTypes(); }
  void Write(const std::string& path, const std::string& text) { assets_.Write(path, text); }

  test::ScratchAssets assets_{"material-assets"};
};

TEST_F(MaterialAssetTest, LoadsShaderValuesAndTextures) {
  // The image is written as a real file because the material below refers to it by path, without
  // the extension.
  Bitmap(4, 4, {10, 20, 30, 255}).SavePng(assets_.File("Textures/Dot.png").string());
  Write("Materials/Enemy.json", R"({"shader": "Toon/Dissolve",
      "colors": [{"name": "_Color", "value": [0.9, 0.3, 0.2, 1]}],
      "floats": [{"name": "_OutlineWidth", "value": 0.03}],
      "textures": [{"name": "_MainTex", "value": {"asset": "Textures/Dot"}}]})");
  auto material = Assets::Load<Material>("Materials/Enemy");
  ASSERT_TRUE(material);
  // Compares addresses: the material must refer to the shared built-in shader, not to a copy with
  // equal content.
  EXPECT_EQ(&material->GetShader(), &Shader::ToonDissolve());
  EXPECT_EQ(material->GetColor("_Color"), (Color{0.9f, 0.3f, 0.2f, 1}));
  EXPECT_FLOAT_EQ(material->GetFloat("_OutlineWidth"), 0.03f);
  // The file gives no value for this one, so the shader's default has to come through.
  EXPECT_FLOAT_EQ(material->GetFloat("_Transparency"), 1.0f) << "the shader's default";
  ASSERT_TRUE(material->GetTexture("_MainTex"));
  EXPECT_EQ(material->GetTexture("_MainTex")->Width(), 4);
}

TEST_F(MaterialAssetTest, UnknownShaderIsReportedWithTheFile) {
  Write("Materials/Broken.json", R"({"shader": "Glossy/Metal"})");
  LoadReport report;
  // This overload collects problems in a report, which must name both the unknown shader and the
  // file that asked for it; the load itself gives nothing back.
  EXPECT_FALSE(Assets::Load(typeid(Material), "Materials/Broken", report));
  EXPECT_TRUE(report.Mentions("Glossy/Metal"));
  EXPECT_TRUE(report.Mentions("Materials/Broken"));
}

// A panel covers the scene; a camera marked over the interface still shows its model on top.
TEST_F(RenderSystemTest, ACameraOverTheInterfaceDrawsOnTopOfAPanelThatHidesTheScene) {
  Camera* scene = MakeCamera({0, 6, -8}, {});
  // Leaves out layer 8, so the model can reach the screen through the second camera alone.
  scene->cullingMask = Layers::kEverything & ~Layers::Bit(8);
  Ground();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  auto* rect = panel->AddComponent<RectTransform>();
  // Anchors at opposite corners with no size delta stretch the panel over the whole canvas, which
  // hides the scene completely.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<Image>()->color = Color::Blue();
  Camera* model = MakeCamera({0, 6, -8}, {}, 1);
  model->cullingMask = static_cast<int>(Layers::Bit(8));
  // Clears depth but keeps the colours. With a colour clear the panel would vanish around the
  // model in the second picture.
  model->clear = CameraClear::DepthOnly;
  MeshRenderer* box = MakeRenderer("Model", box_, Color::Red(), {0, 0.5f, 0});
  box->GetObject().SetLayer(8);

  Bitmap under = Frame();
  std::string png = Save(under, "system_model_under_panel");
  // Depth 1 puts the model camera after the scene camera, but the interface is still drawn over
  // both.
  EXPECT_EQ(Under(under, *scene, {0, 0.5f, 0}), (Rgba8{0, 0, 255, 255})) << png;

  // The one thing changed between the two pictures, so the red box is due to this flag.
  model->overInterface = true;
  Bitmap over = Frame();
  png = Save(over, "system_model_over_panel");
  EXPECT_TRUE(IsRed(Under(over, *scene, {0, 0.5f, 0}))) << png;
  EXPECT_EQ(Under(over, *scene, {-3, 0, 0}), (Rgba8{0, 0, 255, 255})) << "the panel elsewhere";
}

}  // namespace
}  // namespace tl::test
