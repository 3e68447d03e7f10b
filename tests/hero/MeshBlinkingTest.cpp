/*
 * Checks the white flash that a hit puts on the hero's meshes. The flash is read from the
 * renderer's overrides for each material slot, while the materials keep their own values and serve
 * as the reference for what must come back. The fixture hangs an inactive two-material mesh under
 * a hero; a test sets fields if it needs to, calls Show, deals damage and then steps time past the
 * end of the flash.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hero/HeroMeshBlinking.h"
#include "hero/HeroTestWorld.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/Textures.h"

namespace game::test {
namespace {

const tl::Color kRed{0.8f, 0.1f, 0.1f, 1};
const tl::Color kGreen{0.1f, 0.7f, 0.2f, 1};

// Writes a component's field by its name through the type information. The cast is unchecked, so V
// must be exactly the field's type (a std::string, not a literal) and the name must exist in T. T
// is the class that declares the field, which is why callers name MeshBlinking for a
// HeroMeshBlinking.
template <class T, class V>
void SetBlinkingField(T& component, const char* name, V value) {
  const tl::TypeInfo* type = tl::Types::Of<T>();
  *static_cast<V*>(type->FindField(name)->In(type->fromComponent(&component))) = value;
}

// A mesh of the hero with two materials: a toon red and a dissolving green with a texture.
class MeshBlinkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = world.SpawnHero();
    world.BeginLevel();
    texture = tl::Textures::Checker(4, 2, tl::Color::White(), kGreen);
    auto red = std::make_shared<tl::Material>(tl::Shader::ToonLit());
    red->SetColor("_Color", kRed);
    auto green = std::make_shared<tl::Material>(tl::Shader::ToonDissolve());
    green->SetColor("_Color", kGreen);
    green->SetTexture("_MainTex", texture);
    green->SetFloat("_Shadow", 0.7f);
    // Made as a child of the hero, because the blinking component removes itself when it has no
    // hero above it.
    mesh = tl::SceneObject::Create("Body", &hero->GetObject());
    // Switched off before the components are added, so a test can still change the blinking fields
    // before Show.
    mesh->SetActive(false);
    renderer = mesh->AddComponent<tl::MeshRenderer>();
    renderer->SetMaterial(red, 0);
    renderer->SetMaterial(green, 1);
    blinking = mesh->AddComponent<HeroMeshBlinking>();
  }
  void Show() { mesh->SetActive(true); }

  // Gives the override's colour if the slot has one, else the material's own. A slot whose
  // overrides lack this property falls back too.
  tl::Color ColorOf(int slot, const char* property = "_Color") const {
    const tl::MaterialProperties* o = renderer->OverridesFor(slot);
    const tl::Color* c = o ? o->FindColor(property) : nullptr;
    return c ? *c : renderer->GetMaterial(slot)->GetColor(property);
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
  tl::SceneObject* mesh = nullptr;
  tl::MeshRenderer* renderer = nullptr;
  HeroMeshBlinking* blinking = nullptr;
  std::shared_ptr<tl::Texture> texture;
};

TEST_F(MeshBlinkingTest, AHitTurnsEveryMaterialWhiteFor0_2Seconds) {
  Show();
  hero->ApplyDamage(0);
  EXPECT_EQ(ColorOf(0), tl::Color::White()) << "a hit of 0 flashes too";
  EXPECT_EQ(ColorOf(1), tl::Color::White());
  // A step is 1/60 s, so 0.2 s is 12 steps. The checks at 11 and 13 steps stay clear of the exact
  // boundary.
  world.ctx.Step(11);
  EXPECT_EQ(ColorOf(0), tl::Color::White());
  world.ctx.Step(2);
  EXPECT_EQ(ColorOf(0), kRed);
  EXPECT_EQ(ColorOf(1), kGreen);
}

TEST_F(MeshBlinkingTest, ASecondHitRestartsTheFlash) {
  Show();
  hero->ApplyDamage(1);
  world.ctx.Step(6);
  hero->ApplyDamage(1);
  // 6 + 11 = 17 steps after the first hit, well past its 12, so white here can only come from the
  // restart.
  world.ctx.Step(11);
  EXPECT_EQ(ColorOf(0), tl::Color::White()) << "0.28 s after the first hit";
  world.ctx.Step(2);
  EXPECT_EQ(ColorOf(0), kRed) << "0.2 s after the second";
}

TEST_F(MeshBlinkingTest, OnlyMaterialsWithTheFlashedPropertyFlash) {
  SetBlinkingField<MeshBlinking>(*blinking, "_changeParameter", std::string("_EdgeColor"));
  Show();
  tl::Color edge = renderer->GetMaterial(1)->GetColor("_EdgeColor");
  hero->ApplyDamage(1);
  // A slot without the property gets no overrides at all, not an empty set.
  EXPECT_EQ(renderer->OverridesFor(0), nullptr) << "the toon material has no edge colour";
  EXPECT_EQ(ColorOf(1, "_EdgeColor"), tl::Color::White());
  world.ctx.Step(13);
  EXPECT_EQ(ColorOf(1, "_EdgeColor"), edge);
}

TEST_F(MeshBlinkingTest, WithTexturesDisabledTheFlashIsFlatWhiteAndAllComesBack) {
  SetBlinkingField<MeshBlinking>(*blinking, "_disableTextures", true);
  Show();
  hero->ApplyDamage(1);
  const tl::MaterialProperties* o = renderer->OverridesFor(1);
  ASSERT_NE(o, nullptr);
  // With the texture replaced by white and _Shadow taken from 0.7 to 0, neither the green checker
  // nor the shading tints the flash.
  EXPECT_EQ(*o->FindTexture("_MainTex"), tl::Textures::White());
  EXPECT_EQ(*o->FindFloat("_Shadow"), 0);
  world.ctx.Step(13);
  // The flash ends by putting the material's values into the overrides, not by dropping them, so
  // all three properties are still found here.
  o = renderer->OverridesFor(1);
  EXPECT_EQ(*o->FindTexture("_MainTex"), texture);
  EXPECT_EQ(*o->FindFloat("_Shadow"), 0.7f);
  EXPECT_EQ(*o->FindColor("_Color"), kGreen);
}

TEST_F(MeshBlinkingTest, KeepsTheRenderersOtherOverrides) {
  Show();
  tl::MaterialProperties dissolve;
  dissolve.SetFloat("_Transparency", 0.4f);
  // Set before the hit, so both the start and the end of the flash must add to the existing
  // overrides instead of replacing them.
  renderer->SetPropertyOverrides(dissolve, 1);
  hero->ApplyDamage(1);
  world.ctx.Step(13);
  EXPECT_EQ(*renderer->OverridesFor(1)->FindFloat("_Transparency"), 0.4f);
}

TEST_F(MeshBlinkingTest, StoppingLeavesTheFlashWhereItIs) {
  Show();
  hero->ApplyDamage(1);
  blinking->StopBlink();
  // 20 steps are about 0.33 s, longer than a whole flash: StopBlink ends the timing but does not
  // restore the colours.
  world.ctx.Step(20);
  EXPECT_EQ(ColorOf(0), tl::Color::White());
}

TEST(HeroMeshBlinkingTest, TheWholeSoldierOfTheSkinFlashesWhenTheHeroIsHit) {
  // The skin number is stored by the world's constructor, so it is in place before the hero is
  // spawned.
  HeroTestWorld world(11);
  Hero* hero = world.SpawnHero();
  world.ctx.Step();
  std::vector<tl::MeshRenderer*> body;
  for (HeroMeshBlinking* b : hero->GetObject().GetComponentsInChildren<HeroMeshBlinking>())
    body.push_back(b->GetObject().GetComponent<tl::MeshRenderer>());
  ASSERT_GE(body.size(), 20u) << "every piece of the soldier";
  hero->ApplyDamage(5);
  for (tl::MeshRenderer* r : body)
    EXPECT_EQ(*r->OverridesFor(0)->FindColor("_Color"), tl::Color::White()) << r->GetObject().Name();
  // 0.25 s is past the 0.2 s of the flash, so each piece must show its own material's colour
  // again.
  world.ctx.Simulate(0.25f);
  for (tl::MeshRenderer* r : body)
    EXPECT_EQ(*r->OverridesFor(0)->FindColor("_Color"), r->GetMaterial(0)->GetColor("_Color"));
}

TEST(HeroMeshBlinkingTest, RemovesItselfOutsideAHero) {
  HeroTestWorld world;
  tl::SceneObject* model = tl::SceneObject::Create("Merge board soldier");
  model->AddComponent<tl::MeshRenderer>();
  model->AddComponent<HeroMeshBlinking>();
  // One step is enough for the component to go; the renderer beside it must stay, or the model
  // would vanish from view.
  world.ctx.Step();
  EXPECT_EQ(model->GetComponent<HeroMeshBlinking>(), nullptr);
  EXPECT_NE(model->GetComponent<tl::MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace game::test
