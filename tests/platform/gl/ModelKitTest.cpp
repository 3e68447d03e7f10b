/*
 * Loads each listed model from the real assets, checks its load report and object paths, and
 * measures how much of a picture it covers. The fixture points the global assets folder at the
 * real one for the length of a test and owns the square target that is drawn into. The same view
 * is rendered with and without the model, and the pixels that differ count as the model's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Resources.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/RenderTypes.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

constexpr int kPanel = 320;

// One case: the prefab path, the camera that frames it with its field of view in degrees, and the
// paths to look up below the root transform.
struct Model {
  const char* path;
  Vec3 eye, target;
  float fieldOfView;
  // Object paths the model must have, such as the bones an animation drives.
  std::vector<const char*> parts;
};

void PrintTo(const Model& model, std::ostream* out) { *out << model.path; }

// Every model loaded with the real assets and drawn over a ground from a game-like camera,
// saved for a look by eye.
class ModelKitTest : public GlFixture, public ::testing::WithParamInterface<Model> {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    RegisterRenderTypes();
    // The assets folder is global state, so the old one is kept here for TearDown to put back
    // before other tests run.
    previous_ = Resources::AssetsDir();
    Resources::SetAssetsDir(TL_ASSETS_DIR);
    target_ = RenderTexture::Create(kPanel, kPanel);
    ground_.SetColor("_Color", Color{0.62f, 0.8f, 0.45f, 1});
  }
  void TearDown() override { Resources::SetAssetsDir(previous_); }

  // Reads back target_ whatever the view says, so view.target must be that same texture or the
  // bitmap shows something else.
  Bitmap Draw(const RenderView& view, bool withModel) {
    std::vector<DrawItem> items = {{&plane_, &ground_, Mat4::Identity()}};
    if (withModel)
      MeshRenderer::ForEachEnabled([&](const MeshRenderer& r) {
        // Each material slot becomes its own draw item with its own overrides; slots without a
        // mesh or material are left out.
        for (int slot = 0; slot < r.MaterialCount(); ++slot)
          if (r.GetMesh() && r.GetMaterial(slot))
            items.push_back({r.GetMesh(), r.GetMaterial(slot), r.GetTransform().LocalToWorld(),
                             r.OverridesFor(slot), 0, true, slot});
      });
    renderer().Render(view, items, SceneLighting{});
    return renderer().ReadPixels(target_.get());
  }

  EngineTestContext ctx;
  std::shared_ptr<RenderTexture> target_;
  Mesh plane_{MeshPrimitives::Plane({30, 30})};
  Material ground_{Shader::ToonLit()};
  std::string previous_;
};

TEST_P(ModelKitTest, LoadsWholeAndShows) {
  const Model& model = GetParam();
  LoadReport report;
  // An assert, since the rest of the test has nothing to work on without a template.
  ASSERT_NE(Resources::LoadTemplate(model.path, report), nullptr);
  // The animator belongs to a module this suite does not link; nothing else may be amiss.
  for (const LoadProblem& p : report.Problems())
    EXPECT_TRUE(p.component == "Animator" && p.message == "unknown component type") << p.ToString();
  SceneObject* object = Instantiate(TemplateRef(model.path));
  ASSERT_NE(object, nullptr);
  for (const char* part : model.parts)
    EXPECT_NE(object->GetTransform().Find(part), nullptr) << part;

  RenderView view = ViewFrom(model.eye, model.target);
  // The aspect ratio of 1 matches the square target; another ratio would distort the model and
  // skew the coverage.
  view.projection = Mat4::PerspectiveLH(model.fieldOfView, 1, 0.3f, 100);
  view.clearColor = Color{0.55f, 0.78f, 0.95f, 1};
  view.target = target_.get();
  // The ground is in both pictures, so it cancels out in the comparison.
  Bitmap shot = Draw(view, true), empty = Draw(view, false);
  int covered = 0;
  for (size_t i = 0; i < shot.Pixels().size(); ++i)
    covered += shot.Pixels()[i] != empty.Pixels()[i];
  std::string name = model.path;
  // Keeps what follows the last slash: "Prefabs/Props/Rail Piece" is saved as "model_Rail Piece".
  std::string png = Save(shot, "model_" + name.substr(name.rfind('/') + 1));
  // A model that reads on screen fills a good part of the frame it was framed in.
  EXPECT_GT(covered, kPanel * kPanel / 20) << png;
}

// The chest is listed by itself as well as being part of the head and arm paths.
constexpr const char* kRig = "Model/Hips/Spine/Chest";

INSTANTIATE_TEST_SUITE_P(
    Models, ModelKitTest,
    ::testing::Values(
        Model{"Prefabs/Enemies/Models/Enemy Grunt",
              {1.2f, 2.2f, 3.2f},
              {0, 0.9f, 0},
              40,
              {"Model/Hips/Spine/Chest/Head", "Model/Hips/Spine/Chest/ArmL/ForearmL/HandL",
               "Model/Hips/Spine/Chest/ArmR/ForearmR/HandR", "Model/Hips/LegL/ShinL",
               "Model/Hips/LegR/ShinR", kRig}},
        Model{"Prefabs/Props/Rail Piece", {1.6f, 2.2f, -2.4f}, {0, 0, 0}, 40, {}},
        Model{"Prefabs/Pickups/Dollar Model", {0, 2.1f, -2.3f}, {0, 0.4f, 0}, 30, {}},
        Model{"Prefabs/Pickups/Crystal Model", {0, 2.1f, -2.3f}, {0, 0.5f, 0}, 30, {}}));

}  // namespace
}  // namespace tl::test
