/*
 * Checks how a material's values, defaults and render queue behave as its shader changes, and how
 * built-in shaders are looked up. A material answers with what was set on it, or else with its
 * shader's default.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/Material.h"
#include "platform/render/gl/Textures.h"

namespace tl::test {
namespace {

TEST(MaterialTest, StartsWithItsShadersDefaults) {
  Material m(Shader::ToonDissolve());
  EXPECT_TRUE(m.HasColor("_Color"));
  EXPECT_TRUE(m.HasTexture("_MainTex"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Transparency"), 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Shadow"), 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.0f);
  EXPECT_EQ(m.GetTexture("_ReflectionTex"), Textures::Black());
  EXPECT_FALSE(m.HasProperty("_Nothing"));
  // Reading an unknown name, or one of another type as below, gives a neutral value and does not
  // fail.
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0.0f);
  EXPECT_EQ(m.GetColor("_MainTex"), Color::Clear()) << "a texture is not a colour";
  EXPECT_EQ(m.RenderQueue(), render_queue::kAlphaTest);
}

TEST(MaterialTest, SwitchingShadersKeepsMatchingValues) {
  Material m(Shader::ToonLit());
  m.SetColor("_Color", Color::Blue());
  m.SetFloat("_OutlineWidth", 0.04f);
  m.SetShader(Shader::UnlitTransparent());
  EXPECT_EQ(m.GetColor("_Color"), Color::Blue());
  // Never set here, so the value comes from the new shader's defaults.
  EXPECT_FLOAT_EQ(m.GetFloat("_Transparency"), 1.0f);
  m.SetShader(Shader::ToonLit());
  EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.04f) << "unknown to the unlit shader, kept";
  EXPECT_EQ(m.RenderQueue(), render_queue::kOpaque);
  // Until now the queue followed the shader; an explicit value takes over from it.
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.RenderQueue(), 3100);
}

TEST(MaterialTest, PropertiesReplaceByNameWhateverTheType) {
  MaterialProperties p;
  p.SetFloat("_Shadow", 0.5f);
  // Names are unique across types, so the colour evicts the float and does not sit beside it.
  p.SetColor("_Shadow", Color::Red());
  EXPECT_EQ(p.Entries().size(), 1u);
  EXPECT_EQ(p.FindFloat("_Shadow"), nullptr);
  ASSERT_NE(p.FindColor("_Shadow"), nullptr);
  EXPECT_TRUE(p.Remove("_Shadow"));
  EXPECT_FALSE(p.Remove("_Shadow"));
  EXPECT_TRUE(p.Empty());
}

TEST(ShaderTest, BuiltInsAreFoundByName) {
  // Compares addresses: Find has to return the same object that All lists, not an equal copy.
  for (const Shader* s : Shader::All()) EXPECT_EQ(Shader::Find(s->Name()), s);
  EXPECT_EQ(Shader::Find("Toon/Lit"), &Shader::ToonLit());
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  EXPECT_TRUE(Shader::ToonTransparent().Queue() >= render_queue::kTransparentFrom);
  EXPECT_FALSE(Shader::UnlitTransparent().DepthWrite());
}

}  // namespace
}  // namespace tl::test
