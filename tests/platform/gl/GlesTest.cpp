// The same programs and passes through an OpenGL ES 3.0 context, the mobile variant.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/ui/gl/UiRenderer.h"

namespace tl::test {
namespace {

// Opens its own context in the test body instead of using GlFixture, because the API changes with
// the parameter.
class ShaderVariantsTest : public ::testing::TestWithParam<GraphicsApi> {};

TEST_P(ShaderVariantsTest, EveryBuiltInShaderBuildsInEveryPassRigidOrSkinned) {
  // Must stay alive through the loops, as building a program needs a GL context. The size hardly
  // matters because nothing is drawn.
  auto context = OpenContext({16, 16, GetParam()});
  ASSERT_TRUE(context);
  // Three passes, each rigid and skinned, make six programs per shader. EXPECT keeps going after a
  // failure, so one run lists every broken combination.
  for (const Shader* shader : Shader::All())
    for (ShaderPass pass : {ShaderPass::Forward, ShaderPass::Outline, ShaderPass::ShadowCaster})
      for (bool skinned : {false, true}) {
        ProgramSource source =
            SceneProgramSource(GetParam(), shader->Family(), pass, skinned, shader->Defines());
        std::string error;
        EXPECT_TRUE(GlProgram::Build(source.vertex, source.fragment, error))
            << shader->Name() << " pass " << static_cast<int>(pass) << " skinned " << skinned
            << ": " << error;
      }
}

INSTANTIATE_TEST_SUITE_P(Apis, ShaderVariantsTest,
                         ::testing::Values(GraphicsApi::OpenGL, GraphicsApi::OpenGLES),
                         [](const auto& info) {
                           // Ends the test's name with the API in place of an index.
                           return info.param == GraphicsApi::OpenGL ? "OpenGL" : "OpenGLES";
                         });

class GlesRenderingTest : public GlFixture {
 protected:
  // Hides the base version, so gtest opens an ES context for this suite. The inherited
  // TearDownTestSuite closes it.
  static void SetUpTestSuite() { Open(GraphicsApi::OpenGLES); }
};

TEST_F(GlesRenderingTest, ContextIsOpenGlEs) {
  EXPECT_EQ(context_->Api(), GraphicsApi::OpenGLES);
  EXPECT_NE(context_->Description().find("OpenGL ES"), std::string::npos)
      << context_->Description();
}

TEST_F(GlesRenderingTest, SceneWithShadowsOutlinesBlendingAndUiDraws) {
  Mesh ground{MeshPrimitives::Plane({20, 20})}, box{MeshPrimitives::Box()};
  Material white = Lit(Color::White()), red = Lit(Color::Red());
  red.SetFloat("_OutlineWidth", 0.04f);
  Material glass(Shader::ToonTransparent());
  glass.SetColor("_Color", Color{0, 0, 1, 0.5f});
  Material dissolve(Shader::ToonDissolve());
  dissolve.SetFloat("_Transparency", 0.5f);
  RenderView view = ViewFrom();
  Vec3 centre{1, 0.5f, 1};
  // The items hold pointers, so the meshes and materials above must outlive Render.
  std::vector<DrawItem> items{
      {&ground, &white, Mat4::Identity()},
      {&box, &red, Mat4::TRS(centre, {}, Vec3::One())},
      {&box, &glass, Mat4::TRS({-2, 0.5f, 0}, {}, Vec3::One())},
      {&box, &dissolve, Mat4::TRS({-1, 0.5f, 3}, {}, Vec3::One())},
  };
  renderer().Render(view, items);
  UiRenderer ui(renderer());
  // No Clear here, unlike the canvas tests: the label goes on top of the scene just rendered.
  ui.Begin();
  UiText label;
  label.text = "GLES";
  label.rect = {8, 8, 120, 40};
  label.effect = TextEffect::Outline;
  ui.Draw(label);
  ui.End();
  Bitmap frame = renderer().ReadPixels();
  std::string png = Save(frame, "gles_scene");
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, centre)))) << png;
  // The middle of the glass box's top edge nearest the camera. Half-transparent blue must leave
  // more blue than red there.
  Rgba8 behindGlass = At(frame, PixelOf(view, {-2, 1, -0.5f}));
  EXPECT_GT(behindGlass.b, behindGlass.r + 40) << png;
  int ink = 0;
  // The label's rect has y up, 8 to 48, which is rows 256 - 48 = 208 to 247 here.
  for (int y = kFrameSize - 48; y < kFrameSize - 8; ++y)
    for (int x = 8; x < 128; ++x) ink += frame.At(x, y).r > 200 && frame.At(x, y).g > 200;
  EXPECT_GT(ink, 100) << png;
}

}  // namespace
}  // namespace tl::test
